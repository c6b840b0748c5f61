// kal sync in process, on a year and a vdir in temporary directories: a sync stopped at any file
// operation and run again ends where an unbroken sync ends, and a vdir it cannot use stops it
// before anything changes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli_year.h"
#include "platform/files.h"
#include "program_state.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "test_support.h"

using cli_testing::CliYear;
using cli_testing::Outcome;
using testing_support::FileBytes;
using testing_support::PutFileBytes;

namespace fs = std::filesystem;

namespace {

const char* const kNothing = "from the vdir 0 added, 0 changed, 0 removed; to the vdir 0 added, "
                             "0 changed, 0 removed; 0 conflicts kept (both versions); 0 not sent";

std::string PhoneEvent(const std::string& uid, const std::string& date, const std::string& text) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
         "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + text +
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A year and a vdir synced once, then changed on both sides.
class SyncWorld {
public:
  SyncWorld() {
    vdir_ = year.work.str() + "vdir";
    state_ = year.work.str() + "state";
    fs::create_directories(vdir_);
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
    year.PutDay(1, 70, "day 70", {"Dentist", "Call the bank"});
    year.PutDay(2, 71, "day 71", {"Thoughts"});
    PutFileBytes(vdir_ + "/p1.ics", PhoneEvent("p1", "20260320", "From the phone"));
    PutFileBytes(vdir_ + "/p2.ics", PhoneEvent("p2", "20260321", "Phone two"));
    EXPECT_EQ(Sync().code, 0);

    year.PutDay(1, 70, "day 70", {"Dentist at 11", "*Call the bank"});
    year.PutDay(1, 82, "day 82", {"New in kal"});
    // Written behind kal's back: the save journal must not put its last record back over them.
    fs::remove(year.FilePath(store::kJournalName));
    PutFileBytes(vdir_ + "/p1.ics", PhoneEvent("p1", "20260320", "Changed on the phone"));
    fs::remove(vdir_ + "/p2.ics");
    PutFileBytes(vdir_ + "/p3.ics", PhoneEvent("p3", "20260325", "Third"));
    Keep();
  }
  ~SyncWorld() { unsetenv("XDG_STATE_HOME"); }

  // A sync as a fresh process runs it; faults injected before it stay.
  Outcome Sync() { return year.Kal({"sync", vdir_}); }
  // What the year and the vdir hold: each entry with its file and record, and the vdir's names.
  std::string Holdings() const {
    std::string all;
    for (int file = 1; file <= 6; ++file) {
      const std::string bytes = FileBytes(year.FilePath(store::DataFileName(file)));
      for (std::size_t at = 0; at + store::kRecordSize <= bytes.size(); at += store::kRecordSize) {
        std::string header;
        int count = 0;
        std::array<std::string, 13> entries;
        store::DecodeRecord(std::string_view(bytes).substr(at, store::kRecordSize), header, count,
                            entries);
        for (int i = 1; i <= count; ++i) {
          all += std::to_string(file) + "/" + std::to_string(at / store::kRecordSize + 1) + ": " +
                 entries[static_cast<std::size_t>(i)] + "\n";
        }
      }
    }
    std::vector<std::string> names;
    // Its calendar files and any temporary left behind. The write probe's file, which a stop
    // between its two steps may leave, is no calendar file: kal and vdirsyncer pass it by.
    for (const auto& entry : fs::directory_iterator(vdir_)) {
      const std::string name = entry.path().filename();
      if (name.ends_with(".ics") || name.starts_with(".")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
      all += name + "\n";
    return all;
  }
  void Keep() {
    fs::remove_all(kept_.str());
    fs::create_directories(kept_.str());
    for (const std::string& dir : {year.dir(), vdir_, state_})
      fs::copy(dir,
               kept_.str() + fs::path(dir).parent_path().filename().string() +
                   fs::path(dir).filename().string(),
               fs::copy_options::recursive);
  }
  void Restore() {
    for (const std::string& dir : {year.dir(), vdir_, state_}) {
      fs::remove_all(dir);
      fs::copy(kept_.str() + fs::path(dir).parent_path().filename().string() +
                   fs::path(dir).filename().string(),
               dir, fs::copy_options::recursive);
    }
  }

  CliYear year;

private:
  std::string vdir_, state_;
  testing_support::TempDir kept_;
};

// Every read of a sync failed in turn (the nth of its kind): a page or a file that cannot be
// read stops the run or is skipped, and the next run must end with what an unbroken sync
// gives, nothing doubled or lost. (Calls that change files are the kill test's below.)
TEST(CliSync, AnyReadFailedAndRunAgainEndsAsAnUnbrokenSync) {
  SyncWorld world;
  testing_support::ResetProgramState();
  const Outcome unbroken = world.Sync();
  ASSERT_EQ(unbroken.code, 0) << unbroken.err;
  const std::string expected = world.Holdings();
  testing_support::ResetProgramState();
  EXPECT_NE(world.Sync().out.find(kNothing), std::string::npos);

  using platform::FileOp;
  for (FileOp op : {FileOp::Open, FileOp::Read, FileOp::Seek, FileOp::Close}) {
    bool met = true;
    for (int nth = 1; met; ++nth) {
      SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(op) << ", nth " << nth);
      world.Restore();
      testing_support::ResetProgramState();
      platform::InjectFault(op, nth, platform::io::DriveNotReady);
      const Outcome stopped = world.Sync();
      met = !platform::FaultPending();
      testing_support::ResetProgramState();
      const Outcome again = world.Sync();
      ASSERT_EQ(again.code, 0) << stopped.err << again.err;
      EXPECT_EQ(world.Holdings(), expected) << stopped.err;
      testing_support::ResetProgramState();
      const Outcome third = world.Sync();
      EXPECT_NE(third.out.find(kNothing), std::string::npos) << stopped.err << third.out;
    }
  }
}

// Killed just before each call that changes a file, in turn (nothing after it reaches the
// disk), and run again: the same end as an unbroken sync.
TEST(CliSync, KilledBeforeAnyFileChangeAndRunAgainEndsAsAnUnbrokenSync) {
  SyncWorld world;
  testing_support::ResetProgramState();
  ASSERT_EQ(world.Sync().code, 0);
  const std::string expected = world.Holdings();
  for (int point = 1;; ++point) {
    SCOPED_TRACE(testing::Message() << "killed before file change " << point);
    world.Restore();
    testing_support::ResetProgramState();
    platform::InjectCrash(point);
    const Outcome killed = world.Sync();
    const bool crashed = platform::FileChangeCount() >= point;
    testing_support::ResetProgramState();
    if (!crashed) break;
    const Outcome again = world.Sync();
    ASSERT_EQ(again.code, 0) << killed.err << again.err;
    EXPECT_EQ(world.Holdings(), expected) << killed.err;
    testing_support::ResetProgramState();
    const Outcome third = world.Sync();
    EXPECT_NE(third.out.find(kNothing), std::string::npos) << killed.err << third.out;
  }
}

TEST(CliSync, AVdirItCannotUseStopsItBeforeAnythingChanges) {
  SyncWorld world;
  const std::string before = world.Holdings();
  Outcome result = world.year.Kal({"sync", world.year.work.str() + "missing"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("no directory"), std::string::npos) << result.err;

  // The vdir write-protected: the write probe cannot make its file there.
  testing_support::ResetProgramState();
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  result = world.Sync();
  platform::ClearFaults();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("cannot write in"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(world.Holdings(), before);

  result = world.year.Kal({"sync"});
  EXPECT_EQ(result.code, 2);
  result = world.year.Kal({"sync", "a", "b"});
  EXPECT_EQ(result.code, 2);
  result = world.year.Kal({"sync", "a", "--journal-as", "todo"});
  EXPECT_EQ(result.code, 2);
}

TEST(CliSync, ADamagedStateIsNamedAndNothingChanges) {
  SyncWorld world;
  const std::string before = world.Holdings();
  for (const auto& entry : fs::recursive_directory_iterator(world.year.work.str() + "state"))
    if (entry.is_regular_file()) PutFileBytes(entry.path(), "kalmote sync state 1\nbad line\n");
  const Outcome result = world.Sync();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("is damaged (line 2"), std::string::npos) << result.err;
  EXPECT_EQ(world.Holdings(), before);
}

} // namespace
