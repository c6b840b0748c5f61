// The layout of the year data files, shared by kal and VSK: file names, the leap rule, where a
// day lives, and the 580-byte day record with its entry slots.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace store {

constexpr int kRecordSize = 580;
constexpr int kHeaderWidth = 80;
constexpr int kSlotWidth = 50;
constexpr int kBlockWidth = 250;
constexpr int kMaxEntries = 10;

// The three fixed slot values.
extern const std::string BlankSlot;     // 50 blanks: ends the entry list
extern const std::string EndMarker;     // "-1" and 48 blanks: an empty block
extern const std::string EscapedMarker; // ":-1" and 47 blanks: an entry whose text is "-1"

int LeapFlag(int year);                    // 0 or 1 (Gregorian); 0 for years of 1900 or less
int FirstHalfDays(int leap);               // 181 + leap
const char* DataFileName(int fileNumber);  // 1..6: "calendy.dat" ... "newsz.dat"
const char* IndexFileName(int book);       // 1 "calindex.dat", 2 "jorindex.dat", 3 "newindex.dat"
int BookOfFileNumber(int fileNumber);      // 1 appointments, 2 journal, 3 diary
int BookNumber(std::string_view fileKind); // "appointments" 1, "journal" 2, "diary" 3

struct DayLocation {
  int fileNumber = 1; // 1..6
  int record = 1;     // 1-based record number in that file
};
// book 1..3, day of year 1..365+leap
DayLocation LocateDay(int book, int dayOfYear, int leap);
int DayOfYearOf(int fileNumber, int record, int leap); // the inverse

// The entries of a 580-byte record, as views into it (50 characters each), without copying:
// entries[0..count-1]; returns count.
int DecodeEntries(std::string_view record, std::array<std::string_view, kMaxEntries>& entries);
// Decodes a record (a short one is read as padded with blanks): header (80 characters) and
// entries[1..count] (50 characters each).
void DecodeRecord(std::string_view record, std::string& header, int& count,
                  std::array<std::string, 13>& entries);
// Encodes header and entries[1..count] (count 0..10) into a 580-byte record.
std::string EncodeRecord(std::string_view header, int count,
                         const std::array<std::string, 13>& entries);

// Pads or cuts text to width with blanks on the right.
std::string FitWidth(std::string_view text, std::size_t width);

} // namespace store
