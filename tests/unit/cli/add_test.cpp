// kal add: the entry saved as the full-screen program saves it, the topic index kept current,
// and every refusal leaving the year untouched.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "cli_year.h"
#include "platform/files.h"
#include "store/index_mark.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "test_support.h"

using cli_testing::CliYear;
using cli_testing::Record;
using cli_testing::StoredRecord;
using testing_support::FileBytes;
using testing_support::PutFileBytes;

namespace {

TEST(CliAdd, AppendsTheEntryAsTheDayPageSavesIt) {
  CliYear year;
  year.PutDay(1, 5, "Monday     January 5 (appoint)", {"Dentist 10 am", "*Call the bank"});
  EXPECT_EQ(year.Kal({"add", "jan 5", "Pay", "the", "rent"}).code, 0);
  EXPECT_EQ(year.Kal({"add", "2026-01-05", "Caf\xC3\xA9", "--highlight"}).code, 0);
  EXPECT_EQ(year.Kal({"add", "jan 5", "--", "-1"}).code, 0);
  // Dashes, curly quotes, "…" and a no-break space as typing gives them.
  EXPECT_EQ(year.Kal({"add", "jan 5",
                      "a \xE2\x80\x94 \xE2\x80\x9C"
                      "b\xE2\x80\x9D\xC2\xA0"
                      "c\xE2\x80\xA6"})
                .code,
            0);
  EXPECT_EQ(
      StoredRecord(year, "calendy.dat", 5),
      Record("Monday     January 5 (appoint)", {"Dentist 10 am", "*Call the bank", "Pay the rent",
                                                "*Caf\x82", ":-1", "a - \"b\" c..."}));
  // The second half of the year, another book, today's date by a word.
  EXPECT_EQ(year.Kal({"add", "+200", "Holiday", "--book", "dia"}).code, 0); // Mar 10 + 200
  EXPECT_EQ(StoredRecord(year, "newsz.dat", 269 - 181), Record("day 88", {"Holiday"}));
}

TEST(CliAdd, BringsTheTopicIndexOfThatDayUpToDate) {
  CliYear year;
  PutFileBytes(year.FilePath("calindex.dat"), "rent\r\n 9\r\ndentist\r\n\r\n");
  PutFileBytes(year.FilePath("jorindex.dat"), "rent\r\n\r\n");
  ASSERT_EQ(year.Kal({"add", "jan 5", "Pay the RENT"}).code, 0);
  EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")), "rent\r\n 5 9\r\ndentist\r\n\r\n");
  EXPECT_EQ(FileBytes(year.FilePath("jorindex.dat")), "rent\r\n\r\n");
  // A day whose topics do not change leaves the file as it was; a missing file stays missing.
  ASSERT_EQ(year.Kal({"add", "jan 6", "Nothing of note"}).code, 0);
  EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")), "rent\r\n 5 9\r\ndentist\r\n\r\n");
  ASSERT_EQ(year.Kal({"add", "jan 6", "rent", "--book", "diary"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(year.FilePath("newindex.dat")));
}

// An index made elsewhere keeps its topics after the 50th and its long names when an add
// writes it back.
TEST(CliAdd, KeepsWhatTheIndexHoldsBeyondWhatItUses) {
  CliYear year;
  std::string used = "rent " + std::string(55, '.') + "\r\n 9\r\n";
  for (int t = 3; t <= 50; ++t)
    used += "t" + std::to_string(t) + "\r\n\r\n";
  const std::string beyond = "rent\n 7\nlast\r\n 1";
  PutFileBytes(year.FilePath("calindex.dat"), "rent\r\n 9\r\n" + used + beyond);
  ASSERT_EQ(year.Kal({"add", "jan 5", "Pay the rent"}).code, 0);
  EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")), "rent\r\n 5 9\r\n" + used + beyond);
}

TEST(CliAdd, FinishesTheSaveAStoppedKalLeftInTheJournalFirst) {
  CliYear year;
  // A full-screen kal stopped between its journal and the write in place of March 11.
  const std::string saved = Record("day 70", {"Saved before the crash"});
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  platform::RecordFile file;
  ASSERT_EQ(file.Open(year.FilePath("calendy.dat"), true), platform::io::Ok);
  ASSERT_NE(store::WriteRecordSafely(file, year.dir(), 1, 70, saved), platform::io::Ok);
  platform::ClearFaults();

  ASSERT_EQ(year.Kal({"add", "mar 12", "Added after it"}).code, 0);
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 70), saved);
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 71), Record("day 71", {"Added after it"}));
}

// Every file operation of an add failed in turn (the nth of its kind): the old entries stay
// whole, and what the add says of the new entry is what a later add finds on the page.
TEST(CliAdd, SaysOfEachFailedOperationWhatBecameOfTheEntry) {
  using platform::FileOp;
  const FileOp ops[] = {FileOp::Open,  FileOp::Create, FileOp::Read,   FileOp::Write, FileOp::Seek,
                        FileOp::Flush, FileOp::Close,  FileOp::Delete, FileOp::Rename};
  for (FileOp op : ops) {
    for (int nth = 1; nth <= 5; ++nth) {
      SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(op) << ", nth " << nth);
      CliYear year;
      year.PutDay(1, 5, "Monday     January 5 (appoint)", {"Dentist 10 am"});
      PutFileBytes(year.FilePath("calindex.dat"), "first\r\n 9\r\n");
      platform::InjectFault(op, nth, platform::io::DriveNotReady);
      const auto failed = year.Kal({"add", "jan 5", "First"});
      platform::ClearFaults();
      const bool saidSaved = failed.code == 0 ||
                             failed.err.find("the entry is saved") != std::string::npos ||
                             failed.err.find("goes in at the next start") != std::string::npos;
      // Any other failure is a line saying what could not be read or written: nothing added.
      ASSERT_TRUE(saidSaved || failed.err.find("kal add: cannot ") == 0) << failed.err;

      ASSERT_EQ(year.Kal({"add", "jan 5", "Second"}).code, 0);
      const std::vector<std::string> expected =
          saidSaved ? std::vector<std::string>{"Dentist 10 am", "First", "Second"}
                    : std::vector<std::string>{"Dentist 10 am", "Second"};
      EXPECT_EQ(StoredRecord(year, "calendy.dat", 5),
                Record("Monday     January 5 (appoint)", expected))
          << failed.err;
      EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")),
                saidSaved ? "first\r\n 5 9\r\n" : "first\r\n 9\r\n");
    }
  }
}

struct Refusal {
  std::vector<std::string> arguments;
  int code;
  std::string says;
};

TEST(CliAdd, RefusesWhatCannotBeStoredAndChangesNothing) {
  CliYear year;
  std::vector<std::string> ten;
  for (int i = 1; i <= 10; ++i)
    ten.push_back("entry " + std::to_string(i));
  year.PutDay(1, 7, "Wednesday     January 7 (appoint)", ten);
  const std::string before = FileBytes(year.FilePath("calendy.dat"));
  const Refusal refusals[] = {
      {{"add", "jan 7", "one more"}, 1, "page of 2026-01-07 is full (10 entries)"},
      {{"add", "jan 5", std::string(50, 'x')}, 1, "50 characters; an entry holds at most 49"},
      {{"add", "jan 5", std::string(51, 'x')}, 1, "51 characters"},
      {{"add", "jan 5", ""}, 1, "the text is empty"},
      {{"add", "jan 5", "   "}, 1, "the text is empty"},
      {{"add", "jan 5", "tab\there"}, 1, "control character"},
      {{"add", "jan 5", "bad \xFF byte"}, 1, "not valid UTF-8"},
      {{"add", "jan 5", "snow \xE2\x98\x83 man"},
       1,
       "the text holds \"\xE2\x98\x83\" (U+2603), a character the code page lacks"},
      {{"add", "feb 30", "x"}, 2, "not a date of 2026"},
      {{"add", "2025-01-05", "x"}, 1, "outside the data year 2026"},
      {{"add", "jan 5"}, 2, "give a DATE and the TEXT"},
      {{"add", "jan 5", "x", "--book", "all"}, 2, "no book \"all\""},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    const auto result = year.Kal(r.arguments);
    EXPECT_EQ(result.code, r.code);
    EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1); // one line
  }
  EXPECT_EQ(FileBytes(year.FilePath("calendy.dat")), before);
  EXPECT_EQ(year.Kal({"add", "jan 5", std::string(49, 'x'), "--highlight"}).code, 0);
}

} // namespace

namespace {

// An add keeps the mark that the indexes match the pages good: made afresh after its page (and
// its index when the day's topic marks change) are written; never made where there was none.
TEST(CliAdd, KeepsTheMarkThatTheIndexesMatchThePages) {
  CliYear year;
  PutFileBytes(year.FilePath("calindex.dat"), "rent\r\n 9\r\n");
  ASSERT_EQ(year.Kal({"add", "jan 5", "Nothing of note"}).code, 0);
  EXPECT_FALSE(store::IndexesMarkedCurrent(year.dir()));
  store::MarkIndexesCurrent(year.dir());
  ASSERT_EQ(year.Kal({"add", "jan 6", "Still nothing"}).code, 0);
  EXPECT_TRUE(store::IndexesMarkedCurrent(year.dir()));
  ASSERT_EQ(year.Kal({"add", "jan 7", "Pay the rent"}).code, 0);
  EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")), "rent\r\n 7 9\r\n");
  EXPECT_TRUE(store::IndexesMarkedCurrent(year.dir()));
}

} // namespace
