/*
 * Drives the data-disk check and its Continue/Abort prompt headlessly, feeding scripted keys and
 * reading the screen back. It also pins down how a year is read from the calendy.dat header and
 * file size. Each fixture test resets program state and points the year directory at a fresh
 * temporary directory before the check runs. Injected file faults are cleared afterwards so none
 * carry into the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/disk_check.h"
#include "end_catcher.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/shell_state.h"
#include "store/data_year.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

class DiskCheck : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    UseYearDirectory(dir);
  }
  void TearDown() override { platform::ClearFaults(); }

  TempDir dir;
  EndCatcher ending;
};

TEST_F(DiskCheck, TheRightDiskPassesWithoutAWord) {
  auto& keys = Headless();
  dialogue::CheckDataDisk();
  EXPECT_EQ(ScreenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(keys.bells, 0);
}

TEST_F(DiskCheck, AnotherYearsDiskIsNamed) {
  // The file says 2026 while the program wants 2027, so the check must name the wanted year.
  // Neither "<Up>" nor "x" answers the prompt, so it keeps asking until the scripted keys run out.
  WriteYearFile(dir.str(), "calendy.dat", 2026, 181);
  auto& keys = Headless("<Up>x");
  EXPECT_THROW(dialogue::CheckDataDisk(), platform::KeysExhausted);
  EXPECT_NE(ScreenText().find("INCORRECT OR NO DISK IN DRIVE"), std::string::npos);
  EXPECT_NE(ScreenText().find("IT IS IMPORTANT THAT PATH " + dir.str()), std::string::npos);
  EXPECT_NE(ScreenText().find(" MUST CONTAIN DISK FOR 2027"), std::string::npos);
  EXPECT_GE(keys.bells, 1);
}

TEST_F(DiskCheck, ContinueFindsTheDiskPutBack) {
  // The disk is missing at the first look and back at the second.
  platform::InjectFault(platform::FileOp::Open, 1, platform::io::DriveNotReady);
  // The fault fails only the first open, so the check reports the disk missing. Then "c" looks
  // again, the second open finds the disk, and every key is used.
  auto& keys = Headless("c");
  dialogue::CheckDataDisk();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(DiskCheck, AbortEndsTheProgram) {
  // An empty calendy.dat counts as no data set, and "A" ends the program with exit code 0, which
  // the catch checks.
  PutFileBytes(dir.str() + "calendy.dat", "");
  Headless("A");
  try {
    dialogue::CheckDataDisk();
    ADD_FAILURE() << "went on";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.code, 0);
  }
}

TEST_F(DiskCheck, ContinueAbortTakesOnlyItsKeys) {
  struct Case {
    const char* keys;
    char answer;
  };
  // F7 and F9 have the scan codes of "A" and "C": an extended key never counts as a letter.
  for (const Case& c : {Case{"x<Enter>", '\r'}, Case{"<Esc>", '\x1b'}, Case{"<F7><F9>Q1c", 'c'},
                        Case{"<Right>A", 'A'}}) {
    Headless(c.keys);
    // Set beforehand so the test can see that the prompt gives the caller's text attribute back
    // after drawing in its own.
    platform::TextAttr = 0x1E;
    EXPECT_EQ(dialogue::AskContinueAbort(), c.answer) << c.keys;
    EXPECT_EQ(platform::TextAttr, 0x1E);
    EXPECT_EQ(ScreenRow(1), "PRESS <C>ontinue <A>abort");
    EXPECT_EQ(AttrAt(1, 1), 0x4F);
  }
}

TEST(DataYear, OnlyFourDigitsAreAYear) {
  struct Case {
    std::string header;
    int year;
  };
  for (const Case& c : {Case{" 2027 General List", 2027}, Case{" 1900 General List", 1900},
                        Case{" 20x7 General List", 0}, Case{"  202 General List", 0},
                        Case{" 202", 0}, Case{"", 0}}) {
    // A year is taken only from four digits right after the leading space; a short or empty header
    // gives 0.
    EXPECT_EQ(store::YearOfHeader(c.header), c.year) << c.header;
  }
}

TEST(DataYear, ShortOrForeignFilesAreNoDataSet) {
  TempDir dir;
  int year = 0;
  EXPECT_EQ(store::ReadDataYear(dir.str(), year), platform::io::FileNotFound);
  // A header cut to 79 bytes, or 580 bytes that hold no header, is refused the same way as a
  // missing file.
  PutFileBytes(dir.str() + "calendy.dat", GeneralListHeader(2028).substr(0, 79));
  EXPECT_EQ(store::ReadDataYear(dir.str(), year), platform::io::FileNotFound);
  PutFileBytes(dir.str() + "calendy.dat", std::string(580, 'x'));
  EXPECT_EQ(store::ReadDataYear(dir.str(), year), platform::io::FileNotFound);
  WriteYearFile(dir.str(), "calendy.dat", 2028, 181); // a leap year has 182 days to June 30
  EXPECT_EQ(store::ReadDataYear(dir.str(), year), platform::io::FileNotFound);
  // Only a file whose length matches the days from January 1 to June 30 of its year is accepted;
  // then the status is 0 and year is set.
  WriteYearFile(dir.str(), "calendy.dat", 2028, 182);
  EXPECT_EQ(store::ReadDataYear(dir.str(), year), 0);
  EXPECT_EQ(year, 2028);
}

} // namespace
