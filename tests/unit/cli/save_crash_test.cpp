// Saves across a crash at every point: the process killed (or the power cut) just before each
// call that changes a file, in turn, during a full-screen day page save, a `kal add` (its save
// and its topic index commit), and then the next start. Each day must read either as before
// or as after, never a mix; once a crash point leaves the new page after the next start, every
// later one must too; and a save that said it was done must be there.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cli_year.h"
#include "crash_disk.h"
#include "platform/files.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "store/year_recovery.h"
#include "test_support.h"

using cli_testing::CliYear;
using cli_testing::Record;
using cli_testing::StoredRecord;
using testing_support::CrashDisk;
using testing_support::FileBytes;
using testing_support::PutFileBytes;

namespace {

// A kill keeps every write; a power cut loses what was not synced, or keeps part of it.
enum class Crash { Kill, PowerCut, TornPowerCut };

const char* Name(Crash c) {
  return c == Crash::Kill ? "kill" : c == Crash::PowerCut ? "power cut" : "power cut, torn writes";
}

// What the journal holds before the crashed save: nothing yet, the entry of an earlier save,
// an entry an earlier version of the program left (one journal per save) whose record never
// went in, or an entry cut while it was written (kept until a save writes over it).
enum class Before { NoJournal, Journal, OldJournal, TornJournal };

const char* Name(Before b) {
  switch (b) {
  case Before::NoJournal:
    return "no journal";
  case Before::Journal:
    return "journal";
  case Before::OldJournal:
    return "old journal";
  default:
    return "torn journal";
  }
}

// An earlier version's journal for day 6: its head and record, the record not in place.
void PutOldJournal(const CliYear& year, const std::string& record) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  add(1);
  add(6);
  add(0);
  for (char c : record)
    add(static_cast<unsigned char>(c));
  char head[80];
  std::snprintf(head, sizeof head, "KALJOURNAL 1 1 6 %016llx",
                static_cast<unsigned long long>(hash));
  PutFileBytes(year.FilePath(store::kJournalName), store::FitWidth(head, 580) + record);
}

struct Scenario {
  const char* what;
  // Runs the save under test; true when it said the save was done.
  std::function<bool(CliYear&)> save;
  std::string newRecord;
  bool withIndex;
};

void ProveAtEveryCrashPoint(const Scenario& s) {
  const std::string oldRecord = Record("day 5", {"Dentist 10 am"});
  const std::string day6 = Record("day 6", {"Left by an older kal"});
  for (const Crash crash : {Crash::Kill, Crash::PowerCut, Crash::TornPowerCut}) {
    for (const Before before :
         {Before::NoJournal, Before::Journal, Before::OldJournal, Before::TornJournal}) {
      bool newSeen = false;
      for (int point = 1;; ++point) {
        SCOPED_TRACE(testing::Message() << s.what << ", " << Name(before) << ", " << Name(crash)
                                        << " before file change " << point);
        CliYear year;
        year.PutDay(1, 5, "day 5", {"Dentist 10 am"});
        if (s.withIndex) PutFileBytes(year.FilePath("calindex.dat"), "rent\r\n 9\r\n");
        if (before == Before::Journal) {
          // An earlier save of another day, finished.
          ASSERT_EQ(year.Kal({"add", "jan 7", "Earlier"}).code, 0);
        } else if (before == Before::OldJournal) {
          PutOldJournal(year, day6);
        } else if (before == Before::TornJournal) {
          // An earlier save's entry, its record cut short in the middle.
          ASSERT_EQ(year.Kal({"add", "jan 7", "Earlier"}).code, 0);
          const std::string journal = FileBytes(year.FilePath(store::kJournalName));
          PutFileBytes(year.FilePath(store::kJournalName), journal.substr(0, 580 + 290));
        }
        const std::string day7 = StoredRecord(year, "calendy.dat", 7);
        const std::string index = FileBytes(year.FilePath("calindex.dat"));

        platform::ClearFaults();
        CrashDisk disk;
        disk.Watch(year.dir());
        platform::InjectCrash(point);
        const bool saidDone = s.save(year);
        const bool crashed = platform::FileChangeCount() >= point;
        platform::ClearFaults();
        if (crash == Crash::Kill) {
          disk.Kill();
        } else {
          disk.PowerCut(crash == Crash::PowerCut ? CrashDisk::Writes::Lost
                                                 : CrashDisk::Writes::Torn);
        }
        // The next start: the interrupted save finished, the temporaries of the dead one gone.
        store::RecoverDataDirectory(year.dir());

        const std::string now = StoredRecord(year, "calendy.dat", 5);
        ASSERT_TRUE(now == oldRecord || now == s.newRecord) << "a day mixed of old and new";
        if (!crashed || saidDone) {
          ASSERT_EQ(now, s.newRecord) << "a save said done was lost";
        }
        if (newSeen) {
          ASSERT_EQ(now, s.newRecord) << "a later crash lost a save an earlier kept";
        }
        newSeen = now == s.newRecord;
        EXPECT_EQ(StoredRecord(year, "calendy.dat", 7), day7);
        if (before == Before::OldJournal) {
          EXPECT_EQ(StoredRecord(year, "calendy.dat", 6), day6);
        }
        if (s.withIndex) {
          const std::string indexNow = FileBytes(year.FilePath("calindex.dat"));
          EXPECT_TRUE(indexNow == index || indexNow == "rent\r\n 5 9\r\n")
              << testing::PrintToString(indexNow);
        }
        // The year goes on: the next save works and keeps what is there.
        ASSERT_EQ(year.Kal({"add", "jan 8", "After"}).code, 0);
        EXPECT_EQ(StoredRecord(year, "calendy.dat", 5), now);
        if (!crashed) break;
      }
    }
  }
}

TEST(SaveCrash, ADayPageSaveIsAllOrNothingAtEveryPoint) {
  const std::string newRecord = Record("day 5", {"Dentist 10 am", "Pay the rent"});
  ProveAtEveryCrashPoint({"full-screen save",
                          [](CliYear& year) {
                            shell::startup.DataPath = year.dir();
                            shell::startup.DataYear = 2026;
                            shell::startup.LeapFlag = 0;
                            commands::nav.FileNumber = 1;
                            commands::nav.TargetDay = 5;
                            if (store::ReadDayPage() != platform::io::Ok) return false;
                            store::DayPage.entries[++store::DayPage.count] =
                                store::FitWidth("Pay the rent", 50);
                            store::DayPage.moveSource = 0;
                            store::DayPage.moveTarget = 0;
                            return store::SaveDayPageQuietly();
                          },
                          newRecord, false});
}

TEST(SaveCrash, KalAddAndItsIndexCommitAreAllOrNothingAtEveryPoint) {
  const std::string newRecord = Record("day 5", {"Dentist 10 am", "Pay the rent"});
  ProveAtEveryCrashPoint({"kal add",
                          [](CliYear& year) {
                            return year.Kal({"add", "jan 5", "Pay the rent"}).code == 0;
                          },
                          newRecord, true});
}

} // namespace
