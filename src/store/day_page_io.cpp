/*
 * Reads and writes the current day page: record nav.TargetDay of the data file numbered
 * nav.FileNumber. Reading decodes the record into DayPage. Saving reorders the entries (deletions
 * dropped, any pending move applied), encodes them and writes through a safe write or a journal.
 * Only after a successful write are the stored order copied back into DayPage and the move and
 * PageModified cleared.
 */
#include "store/day_page_io.h"

#include <string>
#include <string_view>

#include "platform/files.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/data_year.h"
#include "store/record_journal.h"
#include "store/record_layout.h"

namespace store {

namespace {

const char* const kDeleteMark = "delete";

// Applies deletions and the pending move: the entries in the order they are to be stored.
int NewEntryOrder(std::array<std::string, 13>& ordered) {
  DayPageData& page = DayPage;
  // An entry whose text equals EndMarker is stored as EscapedMarker instead; this rewrites DayPage
  // itself, not only the copy being encoded.
  for (int i = 1; i <= page.count; ++i) {
    if (page.entries[static_cast<std::size_t>(i)] == EndMarker) {
      page.entries[static_cast<std::size_t>(i)] = EscapedMarker;
    }
  }
  const int count = page.count;
  // A source outside 1..count cancels the move. With target count + 1, the loop runs one step past
  // the entries so the moved entry comes last. Example: count 3, source 1, target 4 gives last 4,
  // so the loop emits 2 and 3, then entry 1 at i = 4.
  const int source = page.moveSource >= 1 && page.moveSource <= count ? page.moveSource : 0;
  const int target = source != 0 ? page.moveTarget : 0;
  const int last = count + (source != 0 && target == count + 1 ? 1 : 0);
  int emitted = 0;
  auto emit = [&](const std::string& entry) {
    // Emitted entries are capped at kMaxEntries, and any beyond that are dropped.
    if (emitted < kMaxEntries) ordered[static_cast<std::size_t>(++emitted)] = entry;
  };
  for (int i = 1; i <= last; ++i) {
    if (i == target) emit(page.entries[static_cast<std::size_t>(source)]);
    if (i == count + 1 || i == source) continue;
    const std::string& entry = page.entries[static_cast<std::size_t>(i)];
    // An entry whose text is exactly "delete" is left out.
    if (entry != kDeleteMark) emit(entry);
  }
  return emitted;
}

} // namespace

std::string DayFilePath() {
  return shell::startup.DataPath + DataFileName(commands::nav.FileNumber);
}

int ReadDayPage() {
  platform::RecordFile file;
  const int rc = file.Open(DayFilePath(), false);
  return rc == platform::io::Ok ? ReadDayPage(file) : rc;
}

int ReadDayPage(platform::RecordFile& file) {
  char record[kRecordSize];
  // A file too short for the record is as unusable as a missing one.
  int rc = commands::nav.TargetDay < 1 ? platform::io::ReadError
                                       : file.Seek(commands::nav.TargetDay - 1);
  if (rc == platform::io::Ok) rc = file.Read(record);
  if (rc != platform::io::Ok) return rc;
  DecodeRecord(std::string_view(record, kRecordSize), DayPage.header, DayPage.count,
               DayPage.entries);
  return platform::io::Ok;
}

PageRecord EncodeDayPage() {
  PageRecord page;
  page.emitted = NewEntryOrder(page.ordered);
  page.record = EncodeRecord(DayPage.header, page.emitted, page.ordered);
  return page;
}

void TakeStoredOrder(const PageRecord& written) {
  DayPageData& page = DayPage;
  shell::flags.PageModified = false;
  for (int i = 1; i < static_cast<int>(page.entries.size()); ++i) {
    page.entries[static_cast<std::size_t>(i)] =
        i <= written.emitted ? written.ordered[static_cast<std::size_t>(i)] : std::string();
  }
  page.count = written.emitted;
  // The move is in the file now; it must not be applied a second time.
  page.moveSource = 0;
  page.moveTarget = 0;
}

bool SaveDayPageQuietly() {
  int year = 0;
  // Saving is refused when calendy.dat no longer holds the data year loaded at start, as when the
  // directory now holds another year's set.
  if (ReadDataYear(shell::startup.DataPath, year) != platform::io::Ok ||
      year != shell::startup.DataYear || commands::nav.TargetDay < 1) {
    return false;
  }
  const PageRecord page = EncodeDayPage();
  platform::RecordFile file;
  int rc = file.Open(DayFilePath(), true);
  if (rc == platform::io::Ok) {
    rc = WriteRecordSafely(file, shell::startup.DataPath, commands::nav.FileNumber,
                           commands::nav.TargetDay, page.record);
  }
  if (rc != platform::io::Ok) return false;
  TakeStoredOrder(page);
  return true;
}

int WriteDayPage(platform::RecordFile& file, JournalWriter& journal) {
  if (commands::nav.TargetDay < 1) return platform::io::WriteError;
  const PageRecord page = EncodeDayPage();
  const int rc =
      journal.Write(file, commands::nav.FileNumber, commands::nav.TargetDay, page.record);
  if (rc == platform::io::Ok) TakeStoredOrder(page);
  return rc;
}

} // namespace store
