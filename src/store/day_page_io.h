// The current day page (record TargetDay of file FileNumber) read and written, without a word
// on the screen: the questions around a save are the day page dialogue's.
#pragma once

#include <array>
#include <string>

#include "platform/files.h"
#include "store/record_journal.h"

namespace store {

// The file of the current page: the data directory and the name of file FileNumber.
std::string DayFilePath();

// Reads the current page into DayPage: a DOS result code, and the DayPage untouched unless it
// is Ok.
int ReadDayPage();
// The same through file, the current page's file open already, which stays open.
int ReadDayPage(platform::RecordFile& file);

// The current page as it is to be stored: deletions applied and the pending move made.
struct PageRecord {
  std::array<std::string, 13> ordered; // the entries in their stored order, [1..emitted]
  int emitted = 0;
  std::string record; // the 580-byte record
};
PageRecord EncodeDayPage();

// Once the record is on the disk: DayPage takes its stored order, with no move pending, and is
// no longer modified.
void TakeStoredOrder(const PageRecord& written);

// Writes the current page without a word or a question, for an end that cannot ask (the
// terminal closed); false when the page could not be written.
bool SaveDayPageQuietly();

// Writes the current page through file, its file open for writing already (and left open), and
// journal, opened already: for a run that holds the year's lock and read the page through the
// same file, so there is no other disk to tell from this one. A DOS result code; DayPage takes
// its stored order when it is Ok.
int WriteDayPage(platform::RecordFile& file, JournalWriter& journal);

} // namespace store
