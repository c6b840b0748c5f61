#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

class RecordJournal : public ::testing::Test {
protected:
  void SetUp() override {
    WriteWholeYear(dir.str(), 2027);
    oldRecord = RecordOf(DataFile(), 5);
    // A full page, so the new record differs from the old one in both its halves.
    std::array<std::string, 13> entries;
    for (int i = 1; i <= 10; ++i)
      entries[i] = store::FitWidth("entry " + std::to_string(i), 50);
    newRecord = store::EncodeRecord(oldRecord.substr(0, 80), 10, entries);
  }
  void TearDown() override { platform::ClearFaults(); }

  std::string DataFile() const { return dir.str() + "journaly.dat"; }
  std::string Journal() const { return dir.str() + store::kJournalName; }

  int Save() {
    platform::RecordFile file;
    EXPECT_EQ(file.Open(DataFile(), true), platform::io::Ok);
    return store::WriteRecordSafely(file, dir.str(), 3, 5, newRecord);
  }

  // What a power cut in the middle of the write in place leaves: half new, half old.
  void TearRecordInPlace() {
    std::string bytes = FileBytes(DataFile());
    bytes.replace(4 * 580, 290, newRecord.substr(0, 290));
    PutFileBytes(DataFile(), bytes);
  }

  TempDir dir;
  std::string oldRecord, newRecord;
};

TEST_F(RecordJournal, ASaveLeavesTheRecordAndNoJournal) {
  EXPECT_EQ(Save(), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  EXPECT_FALSE(std::filesystem::exists(Journal()));
  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
}

TEST_F(RecordJournal, AWriteStoppedHalfWayIsFinishedAtTheNextStart) {
  // The journal is written (write 1), the write in place stops (write 2).
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  EXPECT_EQ(Save(), platform::io::DriveNotReady);
  ASSERT_TRUE(std::filesystem::exists(Journal()));
  TearRecordInPlace();
  const std::string neighbour = RecordOf(DataFile(), 4);

  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  EXPECT_EQ(RecordOf(DataFile(), 4), neighbour);
  EXPECT_FALSE(std::filesystem::exists(Journal()));
}

TEST_F(RecordJournal, ATornJournalIsDroppedAndTheOldRecordStays) {
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  Save();
  const std::string whole = FileBytes(Journal());
  ASSERT_EQ(whole.size(), 2u * 580);
  struct Case {
    const char* what;
    std::string journal;
  };
  std::string flipped = whole;
  flipped[700] ^= 1;
  const Case cases[] = {
      {"cut inside the record", whole.substr(0, 900)},
      {"cut inside its head", whole.substr(0, 40)},
      {"empty", ""},
      {"a byte of the record changed", flipped},
      {"not a journal at all", std::string(1160, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFileBytes(Journal(), c.journal);
    EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
    EXPECT_EQ(RecordOf(DataFile(), 5), oldRecord);
    EXPECT_FALSE(std::filesystem::exists(Journal()));
  }
}

TEST_F(RecordJournal, AJournalThatCannotBeWrittenLeavesNothingBehind) {
  for (platform::FileOp op : {platform::FileOp::Write, platform::FileOp::Flush}) {
    platform::InjectFault(op, 1, platform::io::WriteError);
    EXPECT_EQ(Save(), platform::io::WriteError);
    EXPECT_EQ(RecordOf(DataFile(), 5), oldRecord);
    EXPECT_FALSE(std::filesystem::exists(Journal()));
  }
}

// A journal the start could not finish holds the only whole copy of its record: a later save,
// of any day, puts that record in place before its own journal replaces it, or fails.
TEST_F(RecordJournal, ASaveFirstFinishesAJournalLeftBehind) {
  std::array<std::string, 13> entries;
  entries[1] = store::FitWidth("the next day", 50);
  const std::string nextDay =
      store::EncodeRecord(RecordOf(DataFile(), 6).substr(0, 80), 1, entries);
  const auto saveNextDay = [&] {
    platform::RecordFile file;
    EXPECT_EQ(file.Open(DataFile(), true), platform::io::Ok);
    return store::WriteRecordSafely(file, dir.str(), 3, 6, nextDay);
  };
  for (const bool replayFails : {false, true}) {
    SCOPED_TRACE(replayFails ? "the record still cannot go in" : "the record goes in");
    WriteWholeYear(dir.str(), 2027);
    platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
    ASSERT_EQ(Save(), platform::io::DriveNotReady);
    TearRecordInPlace();
    const std::string dayBefore = RecordOf(DataFile(), 6);
    // The replay's write in place is the first write of the next save.
    if (replayFails) platform::InjectFault(platform::FileOp::Write, 1, platform::io::DriveNotReady);
    EXPECT_EQ(saveNextDay(), replayFails ? platform::io::DriveNotReady : platform::io::Ok);
    platform::ClearFaults();
    EXPECT_EQ(RecordOf(DataFile(), 6), replayFails ? dayBefore : nextDay);
    EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
    EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  }
}

} // namespace
