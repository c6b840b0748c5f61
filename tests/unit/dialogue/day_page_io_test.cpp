/*
 * Checks saving and loading of one day page in a temporary year directory: day 5 of the first data
 * file unless a test picks another. SetPage fills store::DayPage as an edit would and sets
 * PageModified; dialogue::SaveDayPage writes it, and StoredEntries decodes the record straight
 * from the file to compare. Faults injected at the write probe, the open, the write or the flush
 * drive the error dialogues, which scripted keys answer. A session end is seen as a thrown
 * ProgramEnded. TearDown clears the faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/day_page_dialogue.h"
#include "dialogue/disk_check.h"
#include "end_catcher.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// 50 is the width of one entry slot in a record.
std::string Slot(const std::string& text) { return store::FitWidth(text, 50); }

class DayPageIo : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    UseYearDirectory(dir);
    commands::nav.FileNumber = 1;
    commands::nav.TargetDay = 5;
  }
  void TearDown() override { platform::ClearFaults(); }

  std::string DataFile() const { return dir.str() + "calendy.dat"; }

  void SetPage(const std::vector<std::string>& texts) {
    // Entries are indexed from 1; slot 0 is not used.
    store::DayPage.count = static_cast<int>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
      store::DayPage.entries[i + 1] = texts[i];
    shell::flags.PageModified = true;
  }

  // The entries of the record as the file holds them now, trailing blanks dropped.
  std::vector<std::string> StoredEntries() {
    std::string header;
    int count = 0;
    std::array<std::string, 13> entries;
    // Reads the target day's record from the file rather than from memory.
    store::DecodeRecord(RecordOf(DataFile(), commands::nav.TargetDay), header, count, entries);
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
      out.push_back(entries[i].substr(0, entries[i].find_last_not_of(' ') + 1));
    return out;
  }

  TempDir dir;
  EndCatcher ending;
};

struct Ordering {
  const char* what;
  std::vector<std::string> entries;
  // A source and target of 0 mean no move; an entry that is the literal "delete" is dropped on
  // save.
  int moveSource, moveTarget;
  std::vector<std::string> stored;
};

// For example, moving entry 2 of four to 5, one past the last, puts "b" at the end: a c d b. A
// source past the count, such as 7 of 2, moves nothing.
TEST_F(DayPageIo, SaveWritesEntriesInTheirNewOrder) {
  const std::vector<Ordering> cases = {
      {"move 2 of 4 to the end", {"a", "b", "c", "d"}, 2, 5, {"a", "c", "d", "b"}},
      {"move 4 of 4 before 1", {"a", "b", "c", "d"}, 4, 1, {"d", "a", "b", "c"}},
      {"insert before 2 of 3", {"a", "b", "c", "new"}, 4, 2, {"a", "new", "b", "c"}},
      {"deletions dropped", {"a", "delete", "c", "delete"}, 0, 0, {"a", "c"}},
      {"delete and move", {"a", "delete", "c", "d"}, 4, 1, {"d", "a", "c"}},
      {"everything deleted", {"delete", "delete"}, 0, 0, {}},
      {"move source out of range is no move", {"a", "b"}, 7, 1, {"a", "b"}},
  };
  for (const Ordering& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> texts;
    for (const auto& e : c.entries)
      texts.push_back(e == "delete" ? e : Slot(e));
    SetPage(texts);
    store::DayPage.moveSource = c.moveSource;
    store::DayPage.moveTarget = c.moveTarget;
    dialogue::SaveDayPage();
    EXPECT_EQ(StoredEntries(), c.stored);
    EXPECT_FALSE(shell::flags.PageModified);
    ASSERT_EQ(store::DayPage.count, static_cast<int>(c.stored.size()));
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      EXPECT_EQ(store::DayPage.entries[i + 1], Slot(c.stored[i]));
    // The page in memory takes the saved order, and the pending move is cleared.
    EXPECT_EQ(store::DayPage.moveSource, 0);
  }
}

TEST_F(DayPageIo, BlocksAndMarkersRoundTrip) {
  // Five entries fill block 1 and mark block 2 empty; "-1" is stored escaped.
  SetPage({Slot("1"), Slot("2"), Slot("-1"), Slot("4"), Slot("5")});
  store::DayPage.header = store::FitWidth("Tuesday     January 5 (appoint)", 80);
  dialogue::SaveDayPage();
  // Slots follow an 80-byte header at 50 bytes each: entry 3 starts at 80 + 2×50 = 180, and 330 =
  // 80 + 5×50 is the first slot of block 2.
  const std::string record = RecordOf(DataFile(), 5);
  EXPECT_EQ(record.substr(0, 80), store::DayPage.header);
  EXPECT_EQ(record.substr(330, 50), store::EndMarker);
  EXPECT_EQ(record.substr(180, 50), store::EscapedMarker);

  // The page is cleared and reloaded from the file, so the escaped entry must survive the round
  // trip.
  store::DayPage = {};
  dialogue::LoadDayPage();
  EXPECT_EQ(store::DayPage.count, 5);
  EXPECT_EQ(store::DayPage.entries[3], store::EscapedMarker);

  SetPage({"delete"});
  dialogue::SaveDayPage();
  // With the only entry deleted, the end marker takes the first slot at byte 80.
  EXPECT_EQ(RecordOf(DataFile(), 5).substr(80, 50), store::EndMarker);
  dialogue::LoadDayPage();
  EXPECT_EQ(store::DayPage.count, 0);
}

TEST_F(DayPageIo, LoadEndsInOrderWhenTheRecordCannotBeRead) {
  for (int targetDay : {181, 182, 0}) {
    SCOPED_TRACE(targetDay);
    commands::nav.TargetDay = targetDay;
    if (targetDay == 181) {
      // Cut to 180 whole records plus 100 bytes, the file holds only the start of day 181's
      // record.
      PutFileBytes(DataFile(), FileBytes(DataFile()).substr(0, 180 * 580 + 100));
    }
    try {
      dialogue::LoadDayPage();
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.code, 0);
      EXPECT_EQ(ScreenRow(1), "CAN'T CONTINUE");
      // The screen is gone once the terminal is restored; the reason is printed there again.
      EXPECT_EQ(shell::flags.EndReason, "CAN'T CONTINUE: cannot read " + DataFile() + "\n");
    }
  }
  std::filesystem::remove(DataFile());
  commands::nav.TargetDay = 1;
  // A missing file ends the session the same way, even for day 1.
  EXPECT_THROW(dialogue::LoadDayPage(), ProgramEnded);
}

TEST_F(DayPageIo, GivingUpAtTheWriteProbeReloadsThePage) {
  SetPage({Slot("kept")});
  // The first save puts "kept" on the disk so the refused save has something to leave behind.
  dialogue::SaveDayPage();
  SetPage({Slot("kept"), Slot("new edit")});
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  // "A" gives up: the new edit is dropped, the page is reloaded from the file, and the modified
  // flag is cleared.
  Headless("A");
  dialogue::SaveDayPage();
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"kept"});
  EXPECT_EQ(store::DayPage.count, 1);
  EXPECT_FALSE(shell::flags.PageModified);
}

TEST_F(DayPageIo, ContinueAtTheWriteProbeTriesAgain) {
  SetPage({Slot("edit")});
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::AccessDenied);
  // "c" continues; the fault hits only once, so the retried probe passes and the page is written.
  auto& keys = Headless("c");
  dialogue::SaveDayPage();
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"edit"});
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(DayPageIo, WriteProtectedWhileWritingRetriesOrEnds) {
  SetPage({Slot("edit")});
  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteProtected);
  Headless("C");
  dialogue::SaveDayPage();
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"edit"});

  SetPage({Slot("edit"), Slot("lost")});
  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteProtected);
  // "a" abandons and the next key ends the session; the file keeps the earlier save.
  Headless("a ");
  EXPECT_THROW(dialogue::SaveDayPage(), ProgramEnded);
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"edit"});
}

TEST_F(DayPageIo, OtherWriteErrorsEndTheSessionInOrder) {
  // A failed flush counts: the record is not known to be on the disk.
  for (platform::FileOp op : {platform::FileOp::Write, platform::FileOp::Flush}) {
    // The flag is reset each round, since the first round sets it.
    shell::flags.QuitRequested = false;
    SetPage({Slot("edit")});
    platform::InjectFault(op, 1, platform::io::WriteError);
    Headless("x");
    dialogue::SaveDayPage();
    EXPECT_TRUE(shell::flags.QuitRequested);
    EXPECT_FALSE(shell::flags.PageModified);
    // The edit stays in memory even though the page is no longer marked modified.
    EXPECT_EQ(store::DayPage.entries[1], Slot("edit"));
    EXPECT_EQ(ScreenRow(1), "CANNOT CONTINUE");
    EXPECT_EQ(ScreenRow(5), "PRESS AN KEY TO EXIT");
  }
}

TEST_F(DayPageIo, MissingDataFileWhenSaving) {
  SetPage({Slot("edit")});
  platform::InjectFault(platform::FileOp::Open, 1, platform::io::FileNotFound);
  auto& keys = Headless("<Enter>");
  // The injected open fault hits only the first open.
  dialogue::SaveDayPage(); // Enter is continue: the second try opens the file
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"edit"});

  SetPage({Slot("lost")});
  platform::InjectFault(platform::FileOp::Open, 1, platform::io::FileNotFound);
  Headless("A ");
  EXPECT_THROW(dialogue::SaveDayPage(), ProgramEnded);
  // This path ends with a different exit prompt from the write-error path.
  EXPECT_EQ(ScreenRow(4), "PRESS ANY KEY TO EXIT");
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"edit"});
}

} // namespace
