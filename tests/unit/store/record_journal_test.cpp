#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(RecordJournal, ASaveLeavesTheRecordAndItsJournalEntry) {
  EXPECT_EQ(Save(), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  EXPECT_EQ(FileBytes(Journal()).substr(580), newRecord);
  EXPECT_TRUE(store::JournalHoldsRecord(dir.str(), 3, 5, newRecord));
  // Replaying an entry whose record is in place changes nothing.
  const std::string before = FileBytes(DataFile());
  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(FileBytes(DataFile()), before);
}

std::vector<std::string> syncs;
void CountSync(const std::string& path, bool directory) {
  syncs.push_back(directory ? "directory" : std::filesystem::path(path).filename().string());
}

// The journal is made once, with its directory synced then; every later save writes its
// entry over the one before, numbered one higher, and syncs the journal and the record alone.
TEST_F(RecordJournal, TheJournalIsMadeOnceAndEachSaveSyncsTwice) {
  platform::ObserveSyncs(&CountSync);
  syncs.clear();
  ASSERT_EQ(Save(), platform::io::Ok);
  EXPECT_EQ(syncs, (std::vector<std::string>{"directory", ".kaljournal", "journaly.dat"}));
  EXPECT_EQ(FileBytes(Journal()).substr(0, 15), "KALJOURNAL 2 1 ");
  for (int day = 6; day <= 7; ++day) {
    syncs.clear();
    platform::RecordFile file;
    ASSERT_EQ(file.Open(DataFile(), true), platform::io::Ok);
    ASSERT_EQ(store::WriteRecordSafely(file, dir.str(), 3, day, newRecord), platform::io::Ok);
    EXPECT_EQ(syncs, (std::vector<std::string>{".kaljournal", "journaly.dat"}));
    EXPECT_EQ(RecordOf(DataFile(), day), newRecord);
  }
  const std::string journal = FileBytes(Journal());
  EXPECT_EQ(journal.size(), 2u * 580);
  EXPECT_EQ(journal.substr(0, 17), "KALJOURNAL 2 3 3 ");
}

TEST_F(RecordJournal, AWriteStoppedHalfWayIsFinishedAtTheNextStart) {
  // The journal's entry is written (write 1), the write in place stops (write 2).
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  EXPECT_EQ(Save(), platform::io::DriveNotReady);
  EXPECT_TRUE(store::JournalHoldsRecord(dir.str(), 3, 5, newRecord));
  TearRecordInPlace();
  const std::string neighbour = RecordOf(DataFile(), 4);

  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  EXPECT_EQ(RecordOf(DataFile(), 4), neighbour);
}

// One open of the journal for a run that reads a page and then saves it: Open puts the record
// a stopped save left in place, through the file open already, before the page is read; the
// Writes in turn number their entries on; after a write in place that failed, the writer takes
// no other Write, which would replace the only whole copy of that record.
TEST_F(RecordJournal, AJournalWriterFinishesTheLastSaveFirstAndThenSavesInTurn) {
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  ASSERT_EQ(Save(), platform::io::DriveNotReady);
  platform::ClearFaults();
  ASSERT_EQ(RecordOf(DataFile(), 5), oldRecord);

  platform::RecordFile file;
  ASSERT_EQ(file.Open(DataFile(), true), platform::io::Ok);
  store::JournalWriter journal;
  ASSERT_EQ(journal.Open(dir.str(), file, 3), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  for (int day = 6; day <= 7; ++day)
    ASSERT_EQ(journal.Write(file, 3, day, newRecord), platform::io::Ok);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(RecordOf(DataFile(), 7), newRecord);
  EXPECT_EQ(FileBytes(Journal()).substr(0, 17), "KALJOURNAL 2 3 3 ");

  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  EXPECT_EQ(journal.Write(file, 3, 8, newRecord), platform::io::DriveNotReady);
  platform::ClearFaults();
  EXPECT_EQ(journal.Write(file, 3, 9, oldRecord), platform::io::FileNotOpen);
  EXPECT_TRUE(store::JournalHoldsRecord(dir.str(), 3, 8, newRecord));
  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 8), newRecord);
}

// A journal an earlier version left (one per save, no sequence number) is finished too.
TEST_F(RecordJournal, AJournalOfTheEarlierFormatIsFinishedAtTheNextStart) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : std::string{3, 5, 0} + newRecord) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  char head[64];
  std::snprintf(head, sizeof head, "KALJOURNAL 1 3 5 %016llx",
                static_cast<unsigned long long>(hash));
  PutFileBytes(Journal(), store::FitWidth(head, 580) + newRecord);
  EXPECT_TRUE(store::JournalHoldsRecord(dir.str(), 3, 5, newRecord));
  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
  EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
  // The next save writes its own entry over it.
  platform::RecordFile file;
  ASSERT_EQ(file.Open(DataFile(), true), platform::io::Ok);
  ASSERT_EQ(store::WriteRecordSafely(file, dir.str(), 3, 6, oldRecord), platform::io::Ok);
  EXPECT_EQ(FileBytes(Journal()).substr(0, 17), "KALJOURNAL 2 1 3 ");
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

// A journal entry that cannot be written or synced leaves the old record, and no journal
// whose replay could make the failed save happen after all; the next save works.
TEST_F(RecordJournal, AJournalThatCannotBeWrittenLeavesTheOldRecord) {
  const struct {
    platform::FileOp op;
    int nth;
  } faults[] = {{platform::FileOp::Create, 1}, // making the journal
                {platform::FileOp::Flush, 1},  // syncing its directory
                {platform::FileOp::Write, 1},  // writing the entry
                {platform::FileOp::Flush, 2}}; // syncing it
  for (const auto& fault : faults) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(fault.op) << " " << fault.nth);
    std::filesystem::remove(Journal());
    WriteWholeYear(dir.str(), 2027);
    platform::InjectFault(fault.op, fault.nth, platform::io::WriteError);
    EXPECT_EQ(Save(), platform::io::WriteError);
    platform::ClearFaults();
    EXPECT_EQ(RecordOf(DataFile(), 5), oldRecord);
    EXPECT_FALSE(store::JournalHoldsRecord(dir.str(), 3, 5, newRecord));
    EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok);
    EXPECT_EQ(RecordOf(DataFile(), 5), oldRecord);
    EXPECT_EQ(Save(), platform::io::Ok);
    EXPECT_EQ(RecordOf(DataFile(), 5), newRecord);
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
    std::filesystem::remove(Journal());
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
