#include "formatter/year_files.h"

#include <array>

#include "formatter/day_header.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "store/year_recovery.h"

namespace formatter {

namespace {

constexpr int kBooks = 3;

struct HalfYear {
  int firstFileNumber; // 1 for January to June, 2 for July to December
  std::array<platform::RecordFile, kBooks> files;
  std::array<std::string, kBooks> records; // the half-year's records of each book
};

std::string FileName(int half, int book) { return store::DataFileName(2 * book - 2 + half); }

// A first-half file that cannot be created ends the program; a second-half one is reported.
WriteResult CreateFiles(const std::string& dir, int half, HalfYear& files) {
  for (int book = 1; book <= kBooks; ++book) {
    const std::string name = FileName(half, book);
    const int rc = files.files[book - 1].Create(dir + name);
    if (rc == platform::io::Ok) continue;
    if (half == 1) return WriteResult::RunTimeFailure(rc, "creating " + name);
    return WriteResult::WriteFailed(rc, "creating " + name);
  }
  return {};
}

// Each file reaches the disk before it is closed, so "formatting done" is never said of data
// still in the system's cache.
WriteResult WriteAndClose(int half, HalfYear& files) {
  for (int book = 1; book <= kBooks; ++book) {
    if (WriteResult r = CheckForStop(); !r.ok()) return r;
    const std::string& records = files.records[book - 1];
    platform::RecordFile& file = files.files[book - 1];
    int rc = file.WriteMany(records.data(),
                            static_cast<std::int64_t>(records.size() / store::kRecordSize));
    if (rc != platform::io::Ok)
      return WriteResult::WriteFailed(rc, "writing " + FileName(half, book));
    rc = file.Flush();
    if (rc != platform::io::Ok)
      return WriteResult::WriteFailed(rc, "flushing " + FileName(half, book));
  }
  for (int book = 1; book <= kBooks; ++book) {
    const int rc = files.files[book - 1].Close();
    if (rc != platform::io::Ok) {
      return WriteResult::RunTimeFailure(rc, "closing " + FileName(half, book));
    }
  }
  return {};
}

// A fresh record: the header, then two entry blocks that hold only their end marker.
void AppendFreshRecord(std::string& out, const std::string& header) {
  out += header;
  out += store::EndMarker;
  out.append(store::kBlockWidth - store::kSlotWidth, ' ');
  out += store::EndMarker;
  out.append(store::kBlockWidth - store::kSlotWidth, ' ');
}

} // namespace

WriteResult CheckForStop() {
  if (const int signal = platform::TakeStopSignal()) {
    return WriteResult::StoppedBy(signal, "writing the year files");
  }
  return {};
}

WriteResult WriteYearFiles(const std::string& dir, const YearCalendar& cal,
                           const HolidayTable& holidays, FormatProgress& progress) {
  if (WriteResult r = CheckForStop(); !r.ok()) return r;
  // The mark is on the disk before any file of the old year is touched.
  const std::string mark = dir + store::kFormattingMarkName;
  if (const int rc = platform::CreateExclusive(mark);
      rc != platform::io::Ok && rc != platform::io::AlreadyExists) {
    return WriteResult::WriteFailed(rc, std::string("creating ") + store::kFormattingMarkName);
  }
  if (const int rc = platform::SyncDirectory(dir); rc != platform::io::Ok)
    return WriteResult::WriteFailed(rc, "flushing the directory " + dir);
  // A save journal left by a kal stopped in the middle of a save belongs to the year being
  // replaced: kal's next start would write its record into the new year.
  const std::string journal = dir + store::kJournalName;
  if (platform::FileExists(journal) || platform::IsSymbolicLink(journal)) {
    if (const int rc = platform::DeleteFile(journal); rc != platform::io::Ok)
      return WriteResult::WriteFailed(rc, std::string("removing ") + store::kJournalName);
  }
  HalfYear files{};
  if (WriteResult r = CreateFiles(dir, 1, files); !r.ok()) return r;
  const std::size_t halfBytes = static_cast<std::size_t>(184) * store::kRecordSize;
  for (std::string& r : files.records)
    r.reserve(halfBytes);

  int weekday = cal.JanuaryWeekday;
  for (int month = 1; month <= 12; ++month) {
    if (month == 7) {
      if (WriteResult r = WriteAndClose(1, files); !r.ok()) return r;
      if (WriteResult r = CreateFiles(dir, 2, files); !r.ok()) return r;
      for (std::string& r : files.records)
        r.clear();
    }
    for (int day = 1; day <= cal.MonthDays[month]; ++day) {
      for (int book = 1; book <= kBooks; ++book) {
        AppendFreshRecord(files.records[book - 1],
                          ComposeHeader(cal, holidays, month, day, weekday, book));
        progress.RecordBuilt();
      }
      weekday = NextWeekday(weekday);
    }
    progress.MonthDone();
    if (WriteResult r = CheckForStop(); !r.ok()) return r;
  }
  return WriteAndClose(2, files);
}

WriteResult FinishYear(const std::string& dir) {
  if (const int rc = platform::DeleteFile(dir + store::kFormattingMarkName);
      rc != platform::io::Ok) {
    return WriteResult::WriteFailed(rc, std::string("removing ") + store::kFormattingMarkName);
  }
  if (const int rc = platform::SyncDirectory(dir); rc != platform::io::Ok)
    return WriteResult::WriteFailed(rc, "flushing the directory " + dir);
  return {};
}

} // namespace formatter
