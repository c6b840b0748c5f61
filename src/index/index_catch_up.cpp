/*
 * Brings one book's topic-by-day marks in line with its day files. Both half-year files of the
 * book are read whole, each day's record is decoded, and each topic's mark for that day is set to
 * whether the topic occurs among that day's entries. The index is written back only when a mark
 * changed, and the book's pending-update flag then records whether that write failed.
 */
#include "index/index_catch_up.h"

#include <array>
#include <string>

#include "index/index_file.h"
#include "index/topic_state.h"
#include "platform/files.h"
#include "shell/state.h"
#include "store/record_layout.h"

namespace topics {

namespace {

// The records of one day file, read in a single pass; empty when it cannot be read whole.
std::string ReadDayFile(int fileNumber, int records) {
  platform::RecordFile file;
  // Sized for all the requested records and preset to blanks; a successful read overwrites every
  // byte.
  std::string bytes(static_cast<std::size_t>(records) * store::kRecordSize, ' ');
  int rc = file.Open(shell::startup.DataPath + store::DataFileName(fileNumber), false);
  for (int r = 0; rc == platform::io::Ok && r < records; ++r) {
    // Only the first pass seeks, to record 0. Each later Read continues where the previous one
    // stopped, so records arrive in file order.
    if (r == 0) rc = file.Seek(0);
    if (rc == platform::io::Ok)
      rc = file.Read(bytes.data() + static_cast<std::size_t>(r) * store::kRecordSize);
  }
  file.Close();
  // Any failure in open, seek or read yields an empty string, which the caller treats as an
  // unreadable half.
  return rc == platform::io::Ok ? bytes : std::string();
}

} // namespace

// book is 1-based. Returns false when the book has no topics or no mark changed; otherwise true,
// whether or not the write succeeded.
bool CatchUpIndex(int book) {
  BookIndex& index = state.books[static_cast<std::size_t>(book - 1)];
  if (index.TopicCount == 0) return false;
  const int leap = shell::startup.LeapFlag;
  const int firstHalf = store::FirstHalfDays(leap);
  // 365 plus the leap flag, so 366 when the flag is 1.
  const int lastDay = 365 + leap;
  // Book b keeps its first half year in file 2b-1 and the rest in file 2b. For example, book 2
  // reads files 3 and 4.
  const std::array<std::string, 2> halves = {ReadDayFile(2 * book - 1, firstHalf),
                                             ReadDayFile(2 * book, lastDay - firstHalf)};
  bool changed = false;
  std::string header;
  std::array<std::string, 13> entries;
  for (int day = 1; day <= lastDay; ++day) {
    const store::DayLocation at = store::LocateDay(book, day, leap);
    // An odd file number selects the first-half buffer and an even one the second.
    const std::string& half = halves[static_cast<std::size_t>((at.fileNumber - 1) % 2)];
    // Days in a half that could not be read are skipped, and their marks stay as they were.
    if (half.empty()) continue;
    const std::string_view record = std::string_view(half).substr(
        static_cast<std::size_t>(at.record - 1) * store::kRecordSize, store::kRecordSize);
    int count = 0;
    store::DecodeRecord(record, header, count, entries);
    for (int t = 1; t <= index.TopicCount; ++t) {
      // A day with no entries clears the mark of every topic without searching.
      const bool occurs =
          count > 0 && TopicOccursInList(index.IndexTopic[static_cast<std::size_t>(t)], entries,
                                         count);
      unsigned char& mark = index.TopicDayMap[MapSlot(t, day)];
      // A mark is rewritten only when it differs, so changed is true only if the map really moved.
      if (mark != (occurs ? 1 : 0)) {
        mark = occurs ? 1 : 0;
        changed = true;
      }
    }
  }
  if (!changed) return false;
  auto& pending = shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
  // The flag is set when WriteIndex fails and cleared when it succeeds.
  pending = WriteIndex(book) != platform::io::Ok;
  return true;
}

} // namespace topics
