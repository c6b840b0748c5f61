/*
 * Covers each book's topic index file and the tests for whether a topic occurs in a day's text.
 * The fixture points the data path at a temporary directory with a common year, and maps a book
 * number to its BookIndex. The topic-day map is laid out one row of kDaysInMap per topic.
 * WriteIndex writes only the 50 topics in use and keeps later ones byte for byte, while LoadIndex
 * reads damaged files as far as they are sound. Faults are injected through the platform layer and
 * cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/files.h"
#include "program_state.h"
#include "state/day_page.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "topics/index_file.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Each test begins from a reset program state and an empty temporary directory, so files from one
// test never reach another.
class IndexFile : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    shell::startup.DataPath = dir.str();
    // A common year is the default; a test that needs day 366 sets the flag to 1.
    shell::startup.LeapFlag = 0;
  }
  void TearDown() override { platform::ClearFaults(); }

  // Books are numbered from 1 but stored from index 0.
  topics::BookIndex& Book(int book) { return topics::state.Books[book - 1]; }
  static bool Marked(const topics::BookIndex& index, int topic, int day) {
    // A topic's days form one row: topic 3, day 1 is slot 2 × kDaysInMap + 0.
    return index.TopicDayMap[(topic - 1) * topics::kDaysInMap + (day - 1)] == 1;
  }
  std::vector<int> DaysOf(int book, int topic) {
    std::vector<int> days;
    for (int d = 1; d <= topics::kDaysInMap; ++d) {
      if (Marked(Book(book), topic, d)) days.push_back(d);
    }
    return days;
  }

  TempDir dir;
};

// Book 2 writes jorindex.dat. Each topic is a name line followed by a day line of space-prefixed
// numbers, every line ended by CRLF. A topic without days gets an empty day line, and day 366
// survives because the year is leap.
TEST_F(IndexFile, WritesTheFileLayoutAndReadsItBack) {
  shell::startup.LeapFlag = 1;
  auto& index = Book(2);
  index.TopicCount = 3;
  index.IndexTopic[1] = "dentist";
  index.IndexTopic[2] = "nowhere";
  index.IndexTopic[3] = "new year";
  for (int d : {5, 32})
    index.TopicDayMap[d - 1] = 1;
  for (int d : {1, 366})
    index.TopicDayMap[2 * topics::kDaysInMap + d - 1] = 1;
  ASSERT_EQ(topics::WriteIndex(2), 0);
  EXPECT_EQ(FileBytes(dir.str() + "jorindex.dat"),
            "dentist\r\n 5 32\r\nnowhere\r\n\r\nnew year\r\n 1 366\r\n");

  // Clearing all topic state shows that the values below come from the file alone.
  topics::state = {};
  ASSERT_EQ(topics::LoadIndex(2), 0);
  EXPECT_EQ(Book(2).TopicCount, 3);
  EXPECT_EQ(Book(2).IndexTopic[3], "new year");
  EXPECT_EQ(DaysOf(2, 1), (std::vector<int>{5, 32}));
  EXPECT_EQ(DaysOf(2, 2), std::vector<int>{});
  EXPECT_EQ(DaysOf(2, 3), (std::vector<int>{1, 366}));
}

// With no topics in use, the write returns 0 and leaves the existing file untouched.
TEST_F(IndexFile, ABookWithoutTopicsKeepsItsFile) {
  PutFileBytes(dir.str() + "calindex.dat", "old\r\n 3\r\n");
  EXPECT_EQ(topics::WriteIndex(1), 0);
  EXPECT_EQ(FileBytes(dir.str() + "calindex.dat"), "old\r\n 3\r\n");
}

TEST_F(IndexFile, DamagedFilesLoadWhatIsSound) {
  struct Case {
    const char* what;
    std::string bytes;
    int topics;
    std::vector<int> daysOfFirst;
  };
  std::string sixty;
  for (int t = 1; t <= 60; ++t)
    sixty += "topic" + std::to_string(t) + "\r\n " + std::to_string(t) + "\r\n";
  // Junk, 0, negatives, 367, 9999 and 12x are dropped, and 366 goes too because the year is
  // common, leaving days 5 and 40. LF line ends are accepted, a pair without a name is skipped,
  // and only the first 50 topics are counted.
  const std::vector<Case> cases = {
      {"empty file", "", 0, {}},
      {"name without day line", "lonely", 1, {}},
      {"junk and out-of-year numbers", "x\r\n 0 5 abc 366 367 -3 9999 12x 40\r\n", 1, {5, 40}},
      {"LF line ends", "x\n 7\ny\n\n", 2, {7}},
      {"only the first 50 topics", sixty, 50, {1}},
      {"nameless pairs skipped", "\r\n 4\r\nreal\r\n 6\r\n", 1, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFileBytes(dir.str() + "newindex.dat", c.bytes);
    ASSERT_EQ(topics::LoadIndex(3), 0);
    EXPECT_EQ(Book(3).TopicCount, c.topics);
    if (c.topics > 0) {
      EXPECT_EQ(DaysOf(3, 1), c.daysOfFirst);
    }
  }
  // A name longer than 50 characters is loaded as its first 50.
  PutFileBytes(dir.str() + "newindex.dat", std::string(70, 'n') + "\r\n\r\n");
  ASSERT_EQ(topics::LoadIndex(3), 0);
  EXPECT_EQ(Book(3).IndexTopic[1], std::string(50, 'n'));
}

// Topics numbered from..to as the file holds them: "topic7" occurring on day 7.
std::string NumberedTopics(int from, int to) {
  // Each topic is marked only on the day equal to its number, which makes the bytes easy to
  // predict.
  std::string text;
  for (int t = from; t <= to; ++t)
    text += "topic" + std::to_string(t) + "\r\n " + std::to_string(t) + "\r\n";
  return text;
}

// What kal does not use is written back as it was read: topics after the 50th byte for byte
// (whatever their line ends), and a long name whole while its topic is unchanged.
TEST_F(IndexFile, WritingBackKeepsWhatIsNotUsed) {
  const std::string name60 = "a topic name of sixty characters, made elsewhere: 1234567890";
  ASSERT_EQ(name60.size(), 60u);
  struct Case {
    const char* what;
    std::string bytes;
    int topics, beyond;
    std::string usedName1;
    std::string written; // "" when the file comes back unchanged
  };
  // TopicsBeyond counts the topics after the 50th, so 51 topics give 1 and 60 give 10. A file
  // loaded and written with no change comes back byte for byte, a 60-character name included, even
  // though kal uses only its first 50.
  const std::vector<Case> cases = {
      {"exactly 50", NumberedTopics(1, 50), 50, 0, "topic1", ""},
      {"51 topics", NumberedTopics(1, 51), 50, 1, "topic1", ""},
      {"60 topics", NumberedTopics(1, 60), 50, 10, "topic1", ""},
      {"a 60-character name", name60 + "\r\n 3 4\r\nshort\r\n\r\n", 2, 0, name60.substr(0, 50), ""},
      {"exactly 50 characters", name60.substr(0, 50) + "\r\n 9\r\n", 1, 0, name60.substr(0, 50),
       ""},
      {"after the 50th: LF ends, junk, a long name, a nameless pair and no final line end",
       NumberedTopics(1, 50) + "x\n 9 junk 2\n\r\n 4\r\n" + name60 + "\r\n 1", 50, 2, "topic1", ""},
      {"the used topics' lines are made anew, the rest left alone",
       "topic1\n 9 zz 3\n" + NumberedTopics(2, 50) + "topic51\n 51\n", 50, 1, "topic1",
       "topic1\r\n 3 9\r\n" + NumberedTopics(2, 50) + "topic51\n 51\n"},
  };
  const std::string path = dir.str() + "calindex.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    topics::state = {};
    PutFileBytes(path, c.bytes);
    ASSERT_EQ(topics::LoadIndex(1), 0);
    EXPECT_EQ(Book(1).TopicCount, c.topics);
    EXPECT_EQ(Book(1).TopicsBeyond, c.beyond);
    EXPECT_EQ(Book(1).IndexTopic[1], c.usedName1);
    ASSERT_EQ(topics::WriteIndex(1), 0);
    // In the last case topic1's day line " 9 zz 3" is written as " 3 9" with CRLF: the junk is
    // gone and the days ascend. The lines after it stay as read, LF ends included.
    EXPECT_EQ(FileBytes(path), c.written.empty() ? c.bytes : c.written);
  }
}

// Marks changed by kal reach the 50 topics it uses; the rest of the file follows unchanged.
TEST_F(IndexFile, ChangedMarksAreWrittenBeforeTheKeptTopics) {
  const std::string path = dir.str() + "newindex.dat";
  PutFileBytes(path, NumberedTopics(1, 55));
  ASSERT_EQ(topics::LoadIndex(3), 0);
  // Marks topic 50 on day 200, so its day line becomes " 50 200" while topics 51 to 55 follow
  // unchanged.
  Book(3).TopicDayMap[topics::MapSlot(50, 200)] = 1;
  ASSERT_EQ(topics::WriteIndex(3), 0);
  EXPECT_EQ(FileBytes(path),
            NumberedTopics(1, 49) + "topic50\r\n 50 200\r\n" + NumberedTopics(51, 55));
}

// A new year takes every topic's name, the ones kal does not use as well, and no day.
TEST_F(IndexFile, ForgettingDaysKeepsEveryName) {
  const std::string longName(55, 'L');
  PutFileBytes(dir.str() + "calindex.dat",
               longName + "\r\n 1\r\n" + NumberedTopics(2, 50) + "late\n 7\n\r\n 8\r\nlast");
  ASSERT_EQ(topics::LoadIndex(1), 0);
  // ForgetDays clears every day mark but keeps every name: the 55-character one whole, and "late"
  // and "last" beyond the 50th. The nameless pair is dropped, and each name is followed by an
  // empty day line.
  topics::ForgetDays(Book(1));
  std::string names = longName + "\r\n\r\n";
  for (int t = 2; t <= 50; ++t)
    names += "topic" + std::to_string(t) + "\r\n\r\n";
  EXPECT_EQ(topics::IndexText(Book(1)), names + "late\r\n\r\nlast\r\n\r\n");
}

TEST_F(IndexFile, MissingFileReportsItsCode) {
  EXPECT_EQ(topics::LoadIndex(1), platform::io::FileNotFound);
}

TEST_F(IndexFile, AFileFarTooBigForAnIndexIsDamagedAndNotRead) {
  const std::string path = dir.str() + "calindex.dat";
  // Sparse: 220 MB of nothing costs no disk, but reading it would cost memory and time.
  PutFileBytes(path, "topic\r\n 1\r\n");
  // The file becomes 220 MiB, over kMaxIndexBytes, and the load refuses it with ReadError and no
  // topics.
  std::filesystem::resize_file(path, 220u << 20);
  EXPECT_EQ(topics::LoadIndex(1), platform::io::ReadError);
  EXPECT_EQ(Book(1).TopicCount, 0);

  // The largest real index, 50 long names marked on every day, still loads.
  std::string full;
  for (int t = 1; t <= 50; ++t) {
    full += std::string(49, 'a') + std::to_string(t % 10) + "\r\n";
    for (int d = 1; d <= 365; ++d)
      full += " " + std::to_string(d);
    full += "\r\n";
  }
  // 50 names of 50 characters, each marked on all 365 days, stay under kMaxIndexBytes and load
  // fully.
  ASSERT_LT(full.size(), static_cast<std::size_t>(topics::kMaxIndexBytes));
  PutFileBytes(path, full);
  EXPECT_EQ(topics::LoadIndex(1), 0);
  EXPECT_EQ(Book(1).TopicCount, 50);
}

TEST_F(IndexFile, ALinkInPlaceOfTheIndexIsNoIndex) {
  PutFileBytes(dir.str() + "elsewhere.txt", "secret\r\n 1\r\n");
  std::filesystem::create_symlink(dir.str() + "elsewhere.txt", dir.str() + "calindex.dat");
  // A symbolic link in the index's place is reported as FileNotFound and nothing is loaded through
  // it.
  EXPECT_EQ(topics::LoadIndex(1), platform::io::FileNotFound);
  EXPECT_EQ(Book(1).TopicCount, 0);
}

TEST_F(IndexFile, AFailedWriteLeavesTheOldFileWhole) {
  PutFileBytes(dir.str() + "calindex.dat", "old\r\n 3\r\n");
  Book(1).TopicCount = 1;
  Book(1).IndexTopic[1] = "new";
  // The first write fails with WriteError, and the old index must survive unchanged.
  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteError);
  EXPECT_EQ(topics::WriteIndex(1), platform::io::WriteError);
  EXPECT_EQ(FileBytes(dir.str() + "calindex.dat"), "old\r\n 3\r\n");
}

// Each block is searched as one string, case-insensitively, so a match may run from the end of one
// slot into the next. A match never spans the two blocks. A block opening with the end marker is
// not searched, so an empty block 1 gives false and "-1" is never found in an empty block 2.
TEST(TopicOccurrence, InBlocks) {
  const auto block = [](std::vector<std::string> entries) {
    std::string text;
    for (const auto& e : entries)
      text += store::FitWidth(e, 50);
    return store::FitWidth(text, 250);
  };
  const std::string empty = store::FitWidth(store::EndMarker, 250);
  struct Case {
    const char* what;
    std::string topic, block1, block2;
    bool occurs;
  };
  const std::vector<Case> cases = {
      {"in block 1, any case", "Dentist", block({"see the DENTIST"}), empty, true},
      {"in block 2", "bank", block({"a", "b", "c", "d", "e"}), block({"the bank"}), true},
      {"across two entries of a block", "ab", block({std::string(49, ' ') + "a", "b"}), empty,
       true},
      {"not across the blocks", "ab", block({"1", "2", "3", "4", std::string(49, ' ') + "a"}),
       block({"b"}), false},
      {"block 1 empty", "x", empty, block({"x"}), false},
      {"block 2 empty is not searched", "-1", block({"y"}), empty, false},
      {"absent", "tax", block({"t a x"}), empty, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(topics::TopicOccursInBlocks(c.topic, c.block1, c.block2), c.occurs) << c.what;
  }
}

// Only entries 1 to DayPage.count are searched, and a match must lie within one entry. "de" ending
// entry 2 and "ntist" opening entry 3 do not make "dentist".
TEST(TopicOccurrence, InEntriesOnlyWithinOneEntry) {
  store::DayPage = {};
  store::DayPage.count = 7;
  for (int i = 1; i <= 7; ++i)
    store::DayPage.entries[i] = store::FitWidth("", 50);
  store::DayPage.entries[2] = std::string(48, ' ') + "de";
  store::DayPage.entries[3] = store::FitWidth("ntist", 50);
  store::DayPage.entries[7] = store::FitWidth("Call the BANK", 50);
  EXPECT_FALSE(topics::TopicOccursInEntries("dentist"));
  EXPECT_TRUE(topics::TopicOccursInEntries("bank"));
  store::DayPage.entries[5] = store::FitWidth("dentist at 10", 50);
  EXPECT_TRUE(topics::TopicOccursInEntries("dentist"));
  // With count cut to 4, "bank" in entry 7 is no longer searched.
  store::DayPage.count = 4;
  EXPECT_FALSE(topics::TopicOccursInEntries("bank"));
}

} // namespace
