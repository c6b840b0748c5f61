// The current day page (record TargetDay of file FileNumber) read and written, without a word
// on the screen: the questions around a save are the day page dialogue's.
#pragma once

#include <array>
#include <string>

namespace store {

// The file of the current page: the data directory and the name of file FileNumber.
std::string DayFilePath();

// Reads the current page into DayPage: a DOS result code, and the DayPage untouched unless it
// is Ok.
int ReadDayPage();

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

} // namespace store
