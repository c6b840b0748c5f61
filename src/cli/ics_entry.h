// The entries of day pages as iCalendar components: how export writes them and sync compares
// them. An entry's identifier comes from what it is, not from where it sits on its page:
//
//   UID  = YYYYMMDD-BOOK-HASH[-N]@kalmote            a dated page
//          YYYY-general-BOOK-HASH[-N]@kalmote         the General List of year YYYY
//   HASH = the 32-bit FNV-1a hash of the entry's text, in 8 lower-case hex digits; the text is
//          taken in code page 437 as stored, without the highlight mark and the trailing blanks
//   N    = 2, 3, ... for the second, third ... entry of the same text on that page (the first
//          has none)
//
// so deleting, inserting or moving another entry changes no other entry's UID, and a changed
// text is a new entry with a new UID.
//
// Every component names its book (CATEGORIES holds the book's name and, for a highlighted entry,
// "Highlighted"; X-KALMOTE-BOOK the book), and where its SUMMARY and start do not give the
// entry's text back as the import writes it, X-KALMOTE-TEXT holds the text as it stands (with
// X-KALMOTE-LEADING-BLANKS=N where it begins with N blanks).
// Appointments whose text starts with a time (entry_time.h) are timed events in floating local
// time lasting an hour (or up to midnight); other appointments are all-day events; journal and
// diary entries are journal entries, or all-day events when asked for. The General List has no
// date: its entries are journal entries without DTSTART, marked X-KALMOTE-GENERAL-LIST.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/entry_time.h"
#include "cli/put_text.h"
#include "cli/year_data.h"

namespace cli {

inline constexpr std::string_view kBookProperty = "X-KALMOTE-BOOK";
inline constexpr std::string_view kTextProperty = "X-KALMOTE-TEXT";
// On X-KALMOTE-TEXT: the blanks the text begins with, which a calendar reader drops from values.
inline constexpr std::string_view kLeadingBlanksParameter = "X-KALMOTE-LEADING-BLANKS";
inline constexpr std::string_view kGeneralListProperty = "X-KALMOTE-GENERAL-LIST";
inline constexpr std::string_view kHighlightCategory = "Highlighted";
// How long a timed event lasts, in minutes (cut at midnight, so it stays on its day).
inline constexpr int kTimedEventMinutes = 60;

// How journal and diary entries are written.
enum class JournalForm { Journals, Events };

std::uint32_t EntryTextHash(std::string_view text);

// One entry of a page, as its component is made from it.
struct PlacedEntry {
  int book = 1;
  int day = 1;                // day of the year; 1 is the General List
  std::string_view text;      // code page bytes: no highlight mark, no trailing blanks
  std::uint32_t textHash = 0; // EntryTextHash(text)
  bool plainText = false;     // every byte of text goes into a TEXT value as it is
  bool highlighted = false;
  int occurrence = 1; // among the entries of the same text on the page
};

// The entry of a page whose stored text (highlight mark first, if any; trailing blanks removed)
// is text.
PlacedEntry EntryOf(int book, int day, std::string_view text, int occurrence);

// The entries of a 580-byte day record in page order, with their hashes and occurrence numbers;
// the views point into record. Returns how many there are (0 to 10).
int PlaceEntries(int book, int day, std::string_view record, std::array<PlacedEntry, 10>& entries);

void AppendEntryUid(std::string& out, const Year& year, const PlacedEntry& entry);

// The whole component, BEGIN to END. stamp is the DTSTAMP value ("20260105T120000Z").
void AppendEntryComponent(std::string& out, const Year& year, const PlacedEntry& entry,
                          JournalForm journals, std::string_view stamp);

// Writes the components of one book's pages, as AppendEntryComponent does, a page at a time: the
// lines the components of a page share (its dates, the book, the stamp) are made once for the
// page, not once an entry.
class ComponentWriter {
public:
  ComponentWriter(const Year& year, int book, JournalForm journals, std::string_view stamp);
  // The page (day of the year) of the entries PutComponent is given from now on.
  void StartPage(int day);
  // The most octets PutComponent writes for an entry of textBytes code page bytes.
  std::size_t Room(std::size_t textBytes) const;
  // The component of an entry of the page, written at `at`; returns its end.
  char* PutComponent(char* at, const PlacedEntry& entry) const;

private:
  void MakeGeneralListLines();
  void MakeDatedLines(std::string_view date, std::string_view nextDate);

  const Year& year_;
  int book_;
  std::string_view bookName_;
  JournalForm journals_;
  ShortText<64> stampLine_; // "\r\nDTSTAMP:20260105T120000Z\r\n"
  // "CATEGORIES:appointments\r\nX-KALMOTE-BOOK:appointments\r\n", and the same with
  // ",Highlighted" among the categories.
  std::array<ShortText<96>, 2> bookLines_;
  // Made for the page:
  bool timesRead_ = false;     // appointments: a text may begin with its time
  ShortText<64> head_;         // "BEGIN:VEVENT\r\nUID:20260105-appointments-": up to the hash
  ShortText<96> untimedDates_; // "@kalmote", the stamp line and the dates of an entry without time
  ShortText<64> timedStart_;   // "@kalmote", the stamp line, "DTSTART:20260105T"
  ShortText<64> ending_;       // X-KALMOTE-GENERAL-LIST's line on the General List, then END
  // Where the page's date stands in the lines of a dated page (untimedEnd: the next day's, 0 for
  // none), so that the next page writes its own over it.
  struct DateOffsets {
    std::size_t head = 0;
    std::size_t timedStart = 0;
    std::size_t untimedStart = 0;
    std::size_t untimedEnd = 0;
  } dates_;
  std::size_t datedLinesDateSize_ = 0; // the length of those dates; 0: the General List's lines
};

} // namespace cli
