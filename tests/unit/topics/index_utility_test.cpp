/*
 * Tests the index utility. CommittedIndexText builds the text a commit writes; ScanYear reads book
 * 1's year of day files to find the days of each topic; and IndexUtility runs the menu from
 * scripted keys. In that menu a scans all topics, t adds or redoes a topic, d deletes one, p
 * prints through the callback passed in, and Esc leaves. Each fixture test loads a real index
 * through LoadIndex, writes book 1's year, and then compares the file's bytes and the in-memory
 * day map. Run requires every key to be used, so a missing question or an extra one fails the
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "end_catcher.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "program_state.h"
#include "state/console_state.h"
#include "state/index_utility_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "test_support.h"
#include "topics/index_commit.h"
#include "topics/index_file.h"
#include "topics/index_utility.h"
#include "topics/topic_scan.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Counts how often IndexUtility calls the print callback, so the tests can tell whether p reached
// it.
int printRuns = 0;
void CountPrint() { ++printRuns; }

class IndexUtility : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    UseYearDirectory(dir);
    shell::startup.LeapFlag = 0;
    WriteBookYear(dir, 1);
    console::state.IndexUtilityActive = true;
    printRuns = 0;
  }
  void TearDown() override { platform::ClearFaults(); }

  std::string IndexPath() const { return dir.str() + "calindex.dat"; }
  topics::BookIndex& Book() { return topics::state.Books[0]; }

  // An index file on disk and in memory.
  void HaveIndex(const std::string& bytes) {
    PutFileBytes(IndexPath(), bytes);
    // LoadIndex returns 0 on success; ASSERT stops the test at once when the file did not load.
    ASSERT_EQ(topics::LoadIndex(1), 0);
  }
  std::vector<int> DaysOf(int topic) {
    std::vector<int> days;
    // The loop runs to 367, past any year's end, so marks outside the year would also show.
    for (int d = 1; d <= 367; ++d) {
      if (Book().TopicDayMap[topics::MapSlot(topic, d)] == 1) days.push_back(d);
    }
    return days;
  }
  void Run(const std::string& keys) {
    auto& headless = Headless(keys);
    topics::IndexUtility(CountPrint);
    EXPECT_EQ(headless.KeysLeft(), 0u);
  }

  TempDir dir;
  EndCatcher ending;
};

TEST(CommitText, TopicsGoInOrderAndDeletionsDropOut) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string newTopic;
    int deleted;
    std::string expected;
  };
  // Each case lists existing names, a new topic with days 7 and 365, and a topic number to delete.
  // The new name takes the place of an existing one when they differ only in case. Order compares
  // bytes as unsigned, so bytes above 127 follow letters. Deletion goes by number, so a topic
  // whose name is "delete" stays.
  const Case cases[] = {
      {"zoo goes last",
       {"apple", "dentist"},
       "zoo",
       0,
       "apple\r\n 1\r\ndentist\r\n 2\r\nzoo\r\n 7 365\r\n"},
      {"cat goes between",
       {"apple", "dentist"},
       "cat",
       0,
       "apple\r\n 1\r\ncat\r\n 7 365\r\ndentist\r\n 2\r\n"},
      {"an existing name is replaced in place",
       {"apple", "Dentist", "zoo"},
       "dentist",
       0,
       "apple\r\n 1\r\ndentist\r\n 7 365\r\nzoo\r\n 3\r\n"},
      {"a prefix sorts first",
       {"dentistry"},
       "dentist",
       0,
       "dentist\r\n 7 365\r\ndentistry\r\n 1\r\n"},
      {"bytes above 127 sort after letters",
       {"\x82t\xe9"},
       "zoo",
       0,
       "zoo\r\n 7 365\r\n\x82t\xe9\r\n 1\r\n"},
      {"topic 3 of 5 deleted",
       {"a", "b", "c", "d", "e"},
       topics::kNoNewTopic,
       3,
       "a\r\n 1\r\nb\r\n 2\r\nd\r\n 4\r\ne\r\n 5\r\n"},
      {"a topic really named delete stays",
       {"delete", "x"},
       topics::kNoNewTopic,
       2,
       "delete\r\n 1\r\n"},
  };
  for (const Case& c : cases) {
    topics::BookIndex index;
    index.TopicCount = static_cast<int>(c.names.size());
    for (int t = 1; t <= index.TopicCount; ++t) {
      index.IndexTopic[static_cast<std::size_t>(t)] = c.names[static_cast<std::size_t>(t - 1)];
      // Topic t is given day t, so each output line shows which topic its days came from.
      index.TopicDayMap[topics::MapSlot(t, t)] = 1;
    }
    index.TopicDayMap[topics::MapSlot(1, 366)] = 1; // past the year's end: never written
    topics::IndexUtilityState change;
    change.NewTopic = c.newTopic;
    change.NewTopicDays = {7, 365};
    change.TopicToDelete = c.deleted;
    // With a year length of 365, day 366 on topic 1 is dropped, while the new topic's day 365 is
    // written.
    EXPECT_EQ(topics::CommittedIndexText(index, change, 365), c.expected) << c.what;
  }
}

TEST_F(IndexUtility, ScanFindsTheDaysOfEveryTopic) {
  // The file's day 3 for "nowhere" is not found by the scan, so the scan clears it rather than
  // keeping it.
  HaveIndex("dentist\r\n 100\r\nbank\r\n\r\nnowhere\r\n 3\r\n");
  PutDayEntries(dir, 1, 1, {"Dentist"});
  PutDayEntries(dir, 1, 5, {"the bank", "DENTIST at ten"});
  PutDayEntries(dir, 1, 10, {std::string(46, ' ') + "dent", "ist"}); // across two entries
  // Day 181 has the name in its sixth entry, and day 182 lies in the second half-year file; both
  // are read.
  PutDayEntries(dir, 1, 181, {"", "", "", "", "", "dentist in block two"});
  PutDayEntries(dir, 1, 182, {"bank holiday"}); // second-half file
  PutDayEntries(dir, 1, 365, {"dentist"});
  ASSERT_EQ(topics::ScanYear(1, topics::kChoiceAll, nullptr), topics::ScanEnd::Done);
  EXPECT_EQ(DaysOf(1), (std::vector<int>{1, 5, 10, 181, 365}));
  EXPECT_EQ(DaysOf(2), (std::vector<int>{5, 182}));
  EXPECT_EQ(DaysOf(3), std::vector<int>{});

  // kChoiceTopic scans only NewTopic and places its days in NewTopicDays instead of the map.
  topics::utility.NewTopic = "bank";
  ASSERT_EQ(topics::ScanYear(1, topics::kChoiceTopic, nullptr), topics::ScanEnd::Done);
  EXPECT_EQ(topics::utility.NewTopicDays, (std::vector<std::int16_t>{5, 182}));
}

TEST_F(IndexUtility, AddedTopicIsCommittedInLowerCaseAndInOrder) {
  HaveIndex("apple\r\n 2\r\nzebra\r\n\r\n");
  PutDayEntries(dir, 1, 40, {"Call Dentist"});
  // t, the typed name and Enter start the scan; y commits and Esc leaves. The name is stored in
  // lower case, between apple and zebra, so it becomes topic 2 with the day 40 that was found.
  Run("tDentist<Enter>y<Esc>");
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 2\r\ndentist\r\n 40\r\nzebra\r\n\r\n");
  EXPECT_EQ(Book().TopicCount, 3);
  EXPECT_EQ(Book().IndexTopic[2], "dentist");
  EXPECT_EQ(DaysOf(2), std::vector<int>{40});
}

TEST_F(IndexUtility, DeclinedChangesLeaveNoTrace) {
  HaveIndex("apple\r\n 2\r\n");
  PutDayEntries(dir, 1, 9, {"apple pie", "pear"});
  const std::string before = FileBytes(IndexPath());
  // Any answer but y declines, including Enter, n and N, for a scan, a new topic and a deletion
  // alike. After each decline the old day 2 stays in the file and in memory, not the scanned day
  // 9.
  for (const char* keys : {"a<Enter><Esc>", "an<Esc>", "tpear<Enter>N<Esc>", "d1<Enter>n<Esc>"}) {
    Run(keys);
    EXPECT_EQ(FileBytes(IndexPath()), before) << keys;
    EXPECT_EQ(Book().TopicCount, 1) << keys;
    EXPECT_EQ(DaysOf(1), std::vector<int>{2}) << keys;
  }
  // A scan that is kept replaces day 2 with day 9, where "apple pie" appears.
  Run("ay<Esc>");
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 9\r\n");
}

TEST_F(IndexUtility, DeletingTopicThreeOfFiveRenumbersTheRest) {
  HaveIndex("a\r\n 1\r\nb\r\n 2\r\nc\r\n 3\r\nd\r\n 4\r\ne\r\n 5\r\n");
  // Deleting topic 3 shifts d and e down one place, each taking its own days with it: d, now topic
  // 3, keeps day 4.
  Run("d3<Enter>y<Esc>");
  EXPECT_EQ(FileBytes(IndexPath()), "a\r\n 1\r\nb\r\n 2\r\nd\r\n 4\r\ne\r\n 5\r\n");
  EXPECT_EQ(Book().IndexTopic[3], "d");
  EXPECT_EQ(DaysOf(3), std::vector<int>{4});
}

TEST_F(IndexUtility, UnusableDeleteAnswersChangeNothing) {
  HaveIndex("a\r\n 1\r\nb\r\n 2\r\n");
  const std::string before = FileBytes(IndexPath());
  // 0, 3 (past the two topics), 51, a non-number, a negative number, an empty answer and spaces
  // are each refused without a commit question.
  for (const char* answer : {"0", "3", "51", "x", "-1", "", "  "}) {
    // No commit question follows: the next key is already the menu's Esc.
    Run(std::string("d") + answer + "<Enter><Esc>");
    EXPECT_EQ(FileBytes(IndexPath()), before) << answer;
  }
}

TEST_F(IndexUtility, ListOfTopicsToDelete) {
  std::string file;
  for (int t = 1; t <= 14; ++t)
    file += "topic number " + std::to_string(t) + "\r\n\r\n";
  HaveIndex(file);
  Headless("d");
  EXPECT_THROW(topics::IndexUtility(CountPrint), platform::KeysExhausted); // at the question
  // Spaces in a name show as character 219. Only the first 13 characters appear, so "topic number
  // 1" shows as "topic", 219, "number", 219.
  const std::string block(1, static_cast<char>(219));
  EXPECT_EQ(ScreenRow(3), "Topic to Delete");
  // Topics 1 to 13 fill rows 7 to 19 of the first column. The second column starts at offset 20
  // with 14, followed by 15, the choice to leave.
  EXPECT_EQ(ScreenRow(7),
            "1  topic" + block + "number" + block + "    14  topic" + block + "number" + block);
  EXPECT_EQ(ScreenRow(19), "13  topic" + block + "number" + block);
  EXPECT_EQ(ScreenRow(8).substr(20), "15  exit no change");
  EXPECT_EQ(ScreenRow(22), "Topic Number to Delete:");
}

TEST_F(IndexUtility, BlankOrFullRefusesANewTopic) {
  std::string file;
  for (int t = 1; t <= 50; ++t)
    file += "t" + std::to_string(100 + t) + "\r\n\r\n";
  HaveIndex(file);
  const std::string before = FileBytes(IndexPath());
  // A name of spaces and an empty name are both refused without a scan; the menu's Esc follows
  // directly.
  Run("t   <Enter>t<Enter><Esc>");
  // A new name in a full index shows the INDEX IS FULL message at column 30, which then waits for
  // a key.
  Headless("tnew<Enter>");
  EXPECT_THROW(topics::IndexUtility(CountPrint), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(21).substr(29), "THE appointments");
  EXPECT_EQ(ScreenRow(22).substr(29), "INDEX IS FULL (50 maximum topics)");
  EXPECT_EQ(FileBytes(IndexPath()), before);

  PutDayEntries(dir, 1, 3, {"T150"});
  // T150 matches the existing t150 apart from case, so it is scanned again in place: the count
  // stays 50 and topic 50 gets day 3.
  Run("tT150<Enter>y<Esc>"); // an existing topic may be redone in a full index
  EXPECT_EQ(Book().TopicCount, 50);
  EXPECT_EQ(DaysOf(50), std::vector<int>{3});
}

// The utility's commits keep what kal does not use: a long name whole while its topic stays,
// the topics after the 50th after the ones written. A deletion lets the next of them in.
TEST_F(IndexUtility, CommitsKeepTheTopicsAfterTheFiftiethAndLongNames) {
  // "apple " and 54 x make 60 characters, too many to use whole.
  const std::string longName = "apple " + std::string(54, 'x');
  std::string used = longName + "\r\n 2\r\n";
  for (int t = 2; t <= 50; ++t)
    used += "t" + std::to_string(100 + t) + "\r\n\r\n";
  // Topics 51 and 52 use bare LF line ends and have no final line end; the commits copy them byte
  // for byte.
  const std::string kept = "t151\n 8\nt152\r\n 9";
  HaveIndex(used + kept);
  // "apple " and 44 x is exactly the first 50 characters of the long name, the part that is
  // matched.
  PutDayEntries(dir, 1, 4, {"apple " + std::string(44, 'x')});
  // a scans, y commits, and the space dismisses the cut-index notice that the reload after the
  // commit shows.
  Run("ay <Esc>"); // the rebuild, then the key for the notice at the first reload
  // The long name is written whole with its new day 4. Topics t102 to t150 come out as they were,
  // and the two unused topics follow them.
  EXPECT_EQ(FileBytes(IndexPath()),
            longName + "\r\n 4\r\n" + used.substr(used.find("t102")) + kept);
  EXPECT_EQ(Book().TopicsBeyond, 2);

  // Deleting topic 2 (t102) moves t151 in as topic 50 with its day 8, leaving one topic beyond.
  // The notice already seen does not ask again.
  Run("d2<Enter>y<Esc>"); // told once: no key asked again
  EXPECT_EQ(FileBytes(IndexPath()),
            longName + "\r\n 4\r\n" + used.substr(used.find("t103")) + kept);
  EXPECT_EQ(Book().IndexTopic[50], "t151");
  EXPECT_EQ(DaysOf(50), std::vector<int>{8});
  EXPECT_EQ(Book().TopicsBeyond, 1);
}

TEST_F(IndexUtility, WithoutTopicsOnlyTopicWorks) {
  PutFileBytes(IndexPath(), "");
  // With no topic, a, d and p each show the message at row 19, column 30 and stop there; the print
  // callback never runs.
  for (const char* keys : {"a", "d", "p"}) {
    Headless(keys);
    EXPECT_THROW(topics::IndexUtility(CountPrint), platform::KeysExhausted);
    EXPECT_EQ(ScreenRow(19).substr(29), " No Index Topics Currently") << keys;
  }
  EXPECT_EQ(printRuns, 0);
  PutDayEntries(dir, 1, 2, {"first topic"});
  // t still works on an empty index and writes the first topic with the day it was found on.
  Run("tFirst<Enter>y<Esc>");
  EXPECT_EQ(FileBytes(IndexPath()), "first\r\n 2\r\n");
}

TEST_F(IndexUtility, ReadFailureEndsTheScanWithoutACommit) {
  HaveIndex("apple\r\n 2 300\r\n");
  // The year file is cut short, so the scan cannot read the whole year and stops with CAN'T ACCESS
  // DISK at row 16, column 10.
  std::filesystem::resize_file(dir.path() / "calendz.dat", 580 * 10);
  Headless("a");
  EXPECT_THROW(topics::IndexUtility(CountPrint), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(16).substr(9), "CAN'T ACCESS DISK");
  // x answers the disk message; no commit question follows, so Esc goes to the menu, and the file
  // and the map keep days 2 and 300.
  Run("ax<Esc>"); // no commit question: Esc goes to the menu
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 2 300\r\n");
  EXPECT_EQ(DaysOf(1), (std::vector<int>{2, 300}));
}

TEST_F(IndexUtility, MissingYearFileEndsInOrder) {
  HaveIndex("apple\r\n 2\r\n");
  std::filesystem::remove(dir.path() / "calendz.dat");
  // a starts a scan with no year file, and x answers the message, which ends the program.
  Headless("ax");
  EXPECT_THROW(topics::IndexUtility(CountPrint), ProgramEnded);
  EXPECT_NE(ScreenText().find("can't continue"), std::string::npos);
}

TEST_F(IndexUtility, PendingMarksAreWrittenFirstAndKeptOnExit) {
  HaveIndex("apple\r\n 2\r\n");
  // Day 3 is a pending mark held only in memory, not in the file.
  Book().TopicDayMap[topics::MapSlot(1, 3)] = 1;
  shell::flags.IndexUpdatePending[0] = true;
  // Leaving at once keeps the pending flag, so the mark still waits to be written.
  Run("<Esc>");
  EXPECT_TRUE(shell::flags.IndexUpdatePending[0]) << "leaving does not drop the session's marks";
  EXPECT_EQ(DaysOf(1), (std::vector<int>{2, 3}));
  // p writes the pending marks before printing, so the file gains day 3 and the flag clears; the
  // callback runs once.
  Run("p<Esc>");
  EXPECT_EQ(printRuns, 1);
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 2 3\r\n");
  EXPECT_FALSE(shell::flags.IndexUpdatePending[0]);
}

TEST_F(IndexUtility, NavigationKeyLeavesWithItsCommand) {
  HaveIndex("apple\r\n 2\r\n");
  // PgDn leaves the utility and hands on its navigation command, "+1".
  Run("<PgDn>");
  EXPECT_TRUE(commands::nav.GoToCommand);
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
}

TEST_F(IndexUtility, CommitKeepsTheOldFileWhenTheWriteFails) {
  HaveIndex("apple\r\n 2\r\n");
  PutDayEntries(dir, 1, 8, {"apple"});
  // Create 1 is the write probe; the write of the new file fails once, then the user gives up.
  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteError);
  // a scans, y commits, and a aborts at the CHECK DISK message after the write fails. The old file
  // stays and IndexIntact stays true.
  Headless("aya");
  EXPECT_THROW(topics::IndexUtility(CountPrint), ProgramEnded);
  EXPECT_NE(ScreenText().find("CHECK DISK"), std::string::npos);
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 2\r\n");
  EXPECT_TRUE(shell::flags.IndexIntact);

  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteError);
  // c continues instead, the write is tried again and succeeds, and day 8 is kept.
  Run("ayc<Esc>");
  EXPECT_EQ(FileBytes(IndexPath()), "apple\r\n 8\r\n");
}

TEST_F(IndexUtility, DeletedIndexFileSurvivesADeclinedChange) {
  HaveIndex("apple\r\n 2\r\n");
  std::filesystem::remove(IndexPath());
  // The declined scan keeps day 2 in memory and leaves the pending flag set, so the book is
  // written again at the end even though its file was removed.
  Run("an<Esc>");
  EXPECT_EQ(DaysOf(1), std::vector<int>{2});
  EXPECT_TRUE(shell::flags.IndexUpdatePending[0]) << "written again at the end";
}

} // namespace
