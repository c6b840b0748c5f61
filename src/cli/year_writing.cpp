#include "cli/year_writing.h"

#include <cstdint>

#include "cli/arguments.h"
#include "dialogue/year_guard.h"
#include "platform/files.h"
#include "platform/year_lock.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_journal.h"
#include "store/record_layout.h"

namespace cli {

void TakeYearForWriting(const Year& year, const std::string& ending) {
  long holder = 0;
  const int rc = platform::LockYear(year.dataPath, holder);
  const std::string where = Printable(year.dataPath);
  if (rc == platform::io::LockViolation) {
    Fail("the year " + where + " " + dialogue::HeldByText(holder) + "; " + ending);
  }
  if (rc != platform::io::Ok) Fail("cannot lock " + where + "calendy.dat: " + ResultText(rc));
  // A kal that stopped in the middle of a save left that record in the journal: it goes in
  // place first, as a full-screen start would do, before this run's journal replaces it.
  if (const int replayed = store::ReplayRecordJournal(year.dataPath);
      replayed != platform::io::Ok) {
    Fail("cannot finish the save a stopped kal left in " + where + store::kJournalName + ": " +
         ResultText(replayed) + "; " + ending);
  }
}

void LockYearThrough(const Year& year, platform::RecordFile& calendar, const std::string& ending) {
  long holder = 0;
  const int rc = platform::LockYearFile(calendar, year.dataPath, holder);
  const std::string where = Printable(year.dataPath);
  if (rc == platform::io::LockViolation) {
    Fail("the year " + where + " " + dialogue::HeldByText(holder) + "; " + ending);
  }
  if (rc != platform::io::Ok) Fail("cannot lock " + where + "calendy.dat: " + ResultText(rc));
}

platform::RecordFile& OpenDayForWriting(const Year& year, platform::RecordFile& calendar,
                                        platform::RecordFile& other, store::JournalWriter& journal,
                                        const std::string& ending) {
  const int fileNumber = commands::nav.FileNumber;
  const std::string path = year.dataPath + store::DataFileName(fileNumber);
  platform::RecordFile& file = fileNumber == 1 ? calendar : other;
  int rc = fileNumber == 1 ? platform::io::Ok : other.Open(path, true);
  // calendar is open for reading only when it could not be opened for writing.
  if (rc == platform::io::Ok && !file.IsOpenForWriting()) rc = platform::io::WriteProtected;
  if (rc != platform::io::Ok)
    Fail("cannot write " + Printable(path) + ": " + ResultText(rc) + "; " + ending);
  // A kal that stopped in the middle of a save left that record in the journal: it goes in
  // place first, as a full-screen start would do, before the page is read.
  rc = journal.Open(year.dataPath, file, fileNumber);
  if (rc != platform::io::Ok) {
    Fail("cannot open " + Printable(year.dataPath) + store::kJournalName +
         " or finish the save a stopped kal left there: " + ResultText(rc) + "; " + ending);
  }
  return file;
}

void GoToDay(const Year& year, int book, int day) {
  shell::startup.DataPath = year.dataPath;
  shell::startup.DataYear = year.year;
  shell::startup.LeapFlag = year.leap;
  const store::DayLocation where = store::LocateDay(book, day, year.leap);
  auto& nav = commands::nav;
  nav.FileKind = BookName(book);
  nav.FileNumber = where.fileNumber;
  nav.TargetDay = where.record;
  nav.CurrentDay = day;
  nav.DayOfYear = static_cast<std::int16_t>(day);
  topics::state.CurrentBook = book;
}

} // namespace cli
