/*
 * Tests how a book's topic index is kept on disk. RefreshDayInIndex marks or clears the current
 * day in book 1's day map, and raises the pending flag only when the mark changes. SaveBookIndex
 * writes the pending book to calindex.dat, and OpenBookIndex loads the file or creates it.
 * Failures come from platform::InjectFault and are answered by keys scripted through Headless: c
 * or C (Continue) tries again, and a or A (Abort) ends the program, seen as ProgramEnded. TearDown
 * clears every injected failure so none reaches the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/disk_check.h"
#include "end_catcher.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "topics/index_commit.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Each test starts from ResetProgramState with its own temporary year directory, which
// UseYearDirectory makes the place the index code works in.
class IndexUpkeep : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    UseYearDirectory(dir);
  }
  void TearDown() override { platform::ClearFaults(); }

  // dir.str() is joined with no separator, so it already ends in one; the accented-path test below
  // relies on the same form.
  std::string IndexPath() const { return dir.str() + "calindex.dat"; }
  // Books is indexed from 0 while IndexTopic is indexed from 1, so this sets topic 1 of book 1,
  // the book that SaveBookIndex(1) and OpenBookIndex(1) use.
  void OneTopic(const std::string& name) {
    topics::state.Books[0].TopicCount = 1;
    topics::state.Books[0].IndexTopic[1] = name;
  }
  // The map is indexed by day minus one, so day 5 is slot 4; with one topic that is the whole of
  // the topic's row.
  bool Marked(int day) { return topics::state.Books[0].TopicDayMap[day - 1] == 1; }

  TempDir dir;
  EndCatcher ending;
};

TEST_F(IndexUpkeep, RefreshMarksAndUnmarksTheDay) {
  OneTopic("dentist");
  commands::nav.FileNumber = 1;
  commands::nav.DayOfYear = 5;
  // The day page's entries are indexed from 1 up to count; FitWidth pads each entry to the 50
  // characters of an entry.
  store::DayPage.count = 2;
  store::DayPage.entries[1] = store::FitWidth("shopping", 50);
  // "the Dentist at 10" holds the topic name in another case, so matching ignores case.
  store::DayPage.entries[2] = store::FitWidth("the Dentist at 10", 50);
  topics::RefreshDayInIndex();
  EXPECT_TRUE(Marked(5));
  EXPECT_TRUE(shell::flags.IndexUpdatePending[0]);

  // Clearing the flag lets the second refresh show that an unchanged day raises nothing.
  shell::flags.IndexUpdatePending[0] = false;
  topics::RefreshDayInIndex();
  EXPECT_FALSE(shell::flags.IndexUpdatePending[0]) << "nothing changed";

  // 46 spaces plus "dent" fill entry 1's 50 characters, so "dentist" exists only across the border
  // with entry 2; each entry is searched on its own, and the mark set above is removed.
  store::DayPage.entries[1] = std::string(46, ' ') + "dent";
  store::DayPage.entries[2] = store::FitWidth("ist", 50);
  topics::RefreshDayInIndex();
  EXPECT_FALSE(Marked(5)) << "a name running across two entries is no occurrence";
  EXPECT_TRUE(shell::flags.IndexUpdatePending[0]);
}

TEST_F(IndexUpkeep, SaveWritesThePendingBook) {
  OneTopic("dentist");
  // Slot 4 is day 5, written as " 5": the file holds a name line and then a line of days, each day
  // preceded by a space, both lines ending in CR LF.
  topics::state.Books[0].TopicDayMap[4] = 1;
  shell::flags.IndexUpdatePending[0] = true;
  topics::SaveBookIndex(1);
  EXPECT_EQ(FileBytes(IndexPath()), "dentist\r\n 5\r\n");
  EXPECT_FALSE(shell::flags.IndexUpdatePending[0]);
  EXPECT_TRUE(shell::flags.IndexIntact);
  EXPECT_EQ(ScreenRow(2), "") << "the please-wait lines are erased";
}

TEST_F(IndexUpkeep, SaveRetriesOrGivesUpWhenTheFileCannotBeMade) {
  OneTopic("dentist");
  // The first create is the write probe, the second the index file.
  platform::InjectFault(platform::FileOp::Create, 2, platform::io::AccessDenied);
  auto& keys = Headless("c");
  topics::SaveBookIndex(1);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(FileBytes(IndexPath()), "dentist\r\n\r\n");
  EXPECT_TRUE(shell::flags.IndexIntact);

  // The same failure answered with a ends the program and leaves IndexIntact false, so the index
  // counts as damaged.
  platform::InjectFault(platform::FileOp::Create, 2, platform::io::AccessDenied);
  Headless("a");
  EXPECT_THROW(topics::SaveBookIndex(1), ProgramEnded);
  EXPECT_FALSE(shell::flags.IndexIntact);
  EXPECT_NE(ScreenText().find("CAN'T ACCESS DATAPATH TO UPDATE INDEX"), std::string::npos);
}

TEST_F(IndexUpkeep, AFailedWriteMarksTheIndexDamagedAndKeepsTheOldFile) {
  PutFileBytes(IndexPath(), "old\r\n 1\r\n");
  OneTopic("dentist");
  // A failed flush ends the save and marks the index damaged, yet the earlier file's bytes are
  // still there afterwards.
  platform::InjectFault(platform::FileOp::Flush, 1, platform::io::WriteError);
  EXPECT_THROW(topics::SaveBookIndex(1), ProgramEnded);
  EXPECT_FALSE(shell::flags.IndexIntact);
  EXPECT_NE(ScreenText().find("Index files may be damaged"), std::string::npos);
  EXPECT_EQ(FileBytes(IndexPath()), "old\r\n 1\r\n");
}

TEST_F(IndexUpkeep, WriteProtectedDataPathAsksFirst) {
  OneTopic("dentist");
  // A write-protected probe (create 1) asks before any write; the uppercase C continues just as c
  // does.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("C");
  topics::SaveBookIndex(1);
  EXPECT_EQ(FileBytes(IndexPath()), "dentist\r\n\r\n");

  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("A ");
  EXPECT_THROW(topics::SaveBookIndex(1), ProgramEnded);
  EXPECT_NE(ScreenText().find("This session's index is not updated completely"), std::string::npos);
}

TEST_F(IndexUpkeep, OpenCreatesAMissingFile) {
  // A missing file brings up the FILE NOT AVAILABLE question at row 12, column 20; C creates an
  // empty file and leaves the book with no topics.
  auto& keys = Headless("C");
  topics::OpenBookIndex(1);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_TRUE(std::filesystem::exists(IndexPath()));
  EXPECT_EQ(topics::state.Books[0].TopicCount, 0);
  EXPECT_EQ(ScreenRow(12).substr(19), "FILE NOT AVAILABLE");

  std::filesystem::remove(IndexPath());
  // The same question answered with a ends the program.
  Headless("a");
  EXPECT_THROW(topics::OpenBookIndex(1), ProgramEnded);
}

TEST_F(IndexUpkeep, OpenRetriesAnUnreadableFile) {
  PutFileBytes(IndexPath(), "dentist\r\n 5\r\n");
  // The first open fails with drive not ready; rows 7 and 8 name the data path, and c reads the
  // file again, loading its one topic.
  platform::InjectFault(platform::FileOp::Open, 1, platform::io::DriveNotReady);
  Headless("c");
  topics::OpenBookIndex(1);
  EXPECT_EQ(topics::state.Books[0].TopicCount, 1);
  EXPECT_EQ(ScreenRow(7), "CAN'T ACCESS DISK");
  EXPECT_EQ(ScreenRow(8), "PLEASE CHECK DRIVE " + dir.str());
}

// A file too large to be an index is named with its reason; Continue goes on without it, and
// nothing is written over it until the book has a topic again.
TEST_F(IndexUpkeep, AnOversizedIndexIsNamedAndSkipped) {
  // One byte over kMaxIndexBytes is enough to refuse the file.
  const std::string huge(topics::kMaxIndexBytes + 1, 'x');
  PutFileBytes(IndexPath(), huge);
  auto& keys = Headless("c");
  topics::OpenBookIndex(1);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(topics::state.Books[0].TopicCount, 0);
  EXPECT_EQ(ScreenRow(7), "INDEX NOT READ: " + IndexPath());
  // rfind with position 0 only tests that row 8 starts with the reason.
  EXPECT_EQ(ScreenRow(8).rfind("is too large to be an index", 0), 0u) << ScreenRow(8);
  // The pending flag is set, yet the save leaves the large file untouched because the book holds
  // no topic.
  shell::flags.IndexUpdatePending[0] = true;
  topics::SaveBookIndex(1);
  EXPECT_EQ(FileBytes(IndexPath()), huge);
  // Each open asks again about a file that is too large; a ends the program.
  Headless("a");
  EXPECT_THROW(topics::OpenBookIndex(1), ProgramEnded);
}

// An index with more than kal uses is named once, at its first load: the topics after the 50th
// counted, the long names shown as the part in use; a reload of the same file asks nothing.
TEST_F(IndexUpkeep, ACutIndexIsToldOnceWhenLoaded) {
  // Sixty topics with empty day lines. Topics 2 and 57 get 60 '=' added, which makes them longer
  // than 50 characters, but only topic 2 falls within the 50 that are kept, hence the "1 name"
  // line.
  std::string file;
  for (int t = 1; t <= 60; ++t) {
    const std::string name = "topic" + std::to_string(t);
    file += (t == 2 || t == 57 ? name + std::string(60, '=') : name) + "\r\n\r\n";
  }
  PutFileBytes(IndexPath(), file);
  // The single space dismisses the notice.
  auto& keys = Headless(" ");
  topics::OpenBookIndex(1);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(ScreenRow(8), "THE appointments INDEX HOLDS MORE THAN KAL USES:");
  EXPECT_EQ(ScreenRow(9), IndexPath());
  EXPECT_EQ(ScreenRow(10), "  10 topics after the 50th not used (50 topics maximum)");
  EXPECT_EQ(ScreenRow(11), "  1 name longer than 50 characters; the first 50 are used:");
  // "topic2" with 60 '=' is 66 characters; the 50 in use are "topic2" and 44 '=', shown followed
  // by "...".
  EXPECT_EQ(ScreenRow(12), "    topic2" + std::string(44, '=') + "...");
  EXPECT_EQ(ScreenRow(13), "The file keeps them all as they are.");
  EXPECT_EQ(ScreenRow(15), "Press any key to continue");

  // An empty script throws KeysExhausted at any question, so loading the same file again asks
  // nothing and draws no notice; the counts of 50 in use and 10 beyond are still kept.
  auto& none = Headless("");
  topics::OpenBookIndex(1);
  EXPECT_EQ(none.KeysLeft(), 0u);
  EXPECT_EQ(ScreenRow(8), "");
  EXPECT_EQ(topics::state.Books[0].TopicCount, 50);
  EXPECT_EQ(topics::state.Books[0].TopicsBeyond, 10);
}

// The data path is UTF-8 on the disk; each message that names it shows its letters through the
// code page ("\xC3\xBC" as the one glyph 129), not as two glyphs.
TEST_F(IndexUpkeep, MessagesShowADataPathWithAccentsAsItsLetters) {
  // The directory name carries the two UTF-8 bytes, so each file call uses the path as stored on
  // disk.
  const std::string muell = dir.str() + "m\xC3\xBCll/";
  std::filesystem::create_directory(muell);
  WriteWholeYear(muell, 2027);
  shell::startup.DataPath = muell;
  dialogue::PrepareDiskCheckFile();
  // On screen the same path has the two bytes replaced by the single byte 0x81, the glyph 129 from
  // the comment above.
  const std::string shown = dir.str() + "m\x81ll/";
  OneTopic("dentist");
  PutFileBytes(muell + "calindex.dat", "dentist\r\n 5\r\n");
  // Each case names the file operation that fails, at which call, the action that meets it, and
  // the text that must appear in the message.
  const struct {
    const char* what;
    platform::FileOp op;
    int nth, code;
    void (*run)();
    std::string text;
  } cases[] = {
      {"save, write protected", platform::FileOp::Create, 1, platform::io::WriteProtected,
       [] { topics::SaveBookIndex(1); }, "path " + shown},
      {"save, no index file", platform::FileOp::Create, 2, platform::io::AccessDenied,
       [] { topics::SaveBookIndex(1); }, "INDEX\n" + shown},
      {"open, unreadable", platform::FileOp::Open, 1, platform::io::DriveNotReady,
       [] { topics::OpenBookIndex(1); }, "PLEASE CHECK DRIVE " + shown},
      {"commit, write protected", platform::FileOp::Create, 1, platform::io::WriteProtected,
       topics::CommitIndex, "path " + shown},
  };
  // Headless("") gives no keys, so each action stops at its first question with KeysExhausted,
  // after the message has been drawn.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first keeps a failure the previous case never reached from striking this case.
    platform::ClearFaults();
    platform::InjectFault(c.op, c.nth, c.code);
    Headless("");
    EXPECT_THROW(c.run(), platform::KeysExhausted);
    EXPECT_NE(ScreenText().find(c.text), std::string::npos) << ScreenText();
  }
}

TEST_F(IndexUpkeep, OpenGivesUpOnAnUnreadableOrUncreatableFile) {
  PutFileBytes(IndexPath(), "dentist\r\n 5\r\n");
  platform::InjectFault(platform::FileOp::Open, 1, platform::io::DriveNotReady);
  // Uppercase A aborts at the open failure as a does.
  Headless("A");
  EXPECT_THROW(topics::OpenBookIndex(1), ProgramEnded);
  EXPECT_NE(ScreenText().find("CAN'T ACCESS DISK"), std::string::npos);

  // The file cannot be made at the first try; Continue tries again and it is there.
  std::filesystem::remove(IndexPath());
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  // Both keys are used, so two questions come up before the empty file exists: one for the missing
  // file and one for the failed create.
  auto& keys = Headless("cc");
  topics::OpenBookIndex(1);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(FileBytes(IndexPath()), "");
  EXPECT_EQ(topics::state.Books[0].TopicCount, 0);
}

TEST_F(IndexUpkeep, UncreatableIndexFileIsReported) {
  std::filesystem::remove(IndexPath());
  // A write-protected create during open shows these three lines, and A ends without creating the
  // file.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("A");
  EXPECT_THROW(topics::OpenBookIndex(1), ProgramEnded);
  for (const char* line : {"Can't access disk", "May be write protected, or disk error",
                           "If you choose <A>bort then index will not be updated"}) {
    EXPECT_NE(ScreenText().find(line), std::string::npos) << ScreenText();
  }
}

TEST_F(IndexUpkeep, SaveEndsWhenTheDataPathCannotBeReached) {
  OneTopic("dentist");
  shell::flags.IndexUpdatePending[0] = true;
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::PathNotFound);
  // Any key (here x) ends the program, since the data path cannot be reached.
  auto& keys = Headless("x");
  EXPECT_THROW(topics::SaveBookIndex(1), ProgramEnded);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  const std::string screen = ScreenText();
  for (const char* line : {"Can't access data", "This session's index not updated completely",
                           "Press any key to exit"}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line;
  }
  // The pending flag stays set, so the session's marks are not taken for written.
  EXPECT_TRUE(shell::flags.IndexUpdatePending[0]);
}

} // namespace
