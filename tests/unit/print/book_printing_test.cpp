/*
 * Tests for print::PrintBook driven headless. Each test gets a fresh program state, a one-year
 * directory and a printer destination taken from KAL_PRINTER. Topics writes calindex.dat and loads
 * it. Print scripts the keys and runs the printout. The tests then compare the printed bytes with
 * a golden file, count lines per page, or read the screen rows where error messages land.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "end_catcher.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "print/book_printing.h"
#include "program_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/date_tables.h"
#include "test_support.h"
#include "topics/index_file.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

class BookPrinting : public ::testing::Test {
protected:
  void SetUp() override {
    // Runs first so that globals changed by an earlier test, such as PrinterLines, start from
    // their reset values.
    ResetProgramState();
    UseYearDirectory(dir);
    shell::startup.LeapFlag = 0;
    store::SetMonthLengths(0);
    WriteBookYear(dir, 1);
    // Each test prints to a file in its own temp directory. Tests that need another destination
    // call PrintTo again, and setenv's overwrite flag of 1 replaces the value.
    PrintTo(printout.str() + "printer.txt");
  }
  void TearDown() override {
    platform::PrinterClose();
    // Unsetting the variable keeps a later test from printing to this test's destination.
    unsetenv("KAL_PRINTER");
  }

  void PrintTo(const std::string& destination) { setenv("KAL_PRINTER", destination.c_str(), 1); }
  std::string Printed() { return FileBytes(printout.path() / "printer.txt"); }
  void Topics(const std::string& indexFile) {
    PutFileBytes(dir.path() / "calindex.dat", indexFile);
    // ASSERT in a void helper returns only from Topics, so the calling test goes on even if the
    // load failed.
    ASSERT_EQ(topics::LoadIndex(1), 0);
  }
  // Continue, paper adjusted, and the key that closes the last screen.
  void Print(const std::string& keys = "ccx") {
    auto& headless = Headless(keys);
    print::PrintBook();
    // Zero keys left shows that every scripted key was read, so no prompt was skipped and none was
    // added.
    EXPECT_EQ(headless.KeysLeft(), 0u);
  }
  // The printed lines between page headers, page by page.
  static std::vector<int> LinesPerPage(const std::string& bytes) {
    std::vector<int> pages;
    std::size_t at = 0;
    // Splits the output on CRLF. Bytes after the last CRLF are not counted, and lines before the
    // first header are ignored.
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = bytes.substr(at, end - at);
      if (line.find("appointments:  ") != std::string::npos) {
        pages.push_back(-1); // the blank line under the header follows
      } else if (!pages.empty() && line.find_first_not_of(' ') != std::string::npos) {
        ++pages.back();
      } else if (!pages.empty() && pages.back() < 0) {
        pages.back() = 0;
      }
    }
    return pages;
  }

  TempDir dir, printout;
  EndCatcher ending;
};

TEST_F(BookPrinting, SmallBookMatchesTheExpectedBytes) {
  // The index alternates a topic name line with a line of day numbers: "dentist" is on days 5, 10
  // and 45, and "xyz" is on day 10.
  Topics("dentist\r\n 5 10 45\r\nxyz\r\n 10\r\n");
  PutDayEntries(dir, 1, 5,
                {"Dentist at nine", "shopping", "*call the dentist back", "dentist: bring x-rays"});
  PutDayEntries(dir, 1, 10, {std::string(49, ' ') + "x", "yz"}); // marked by a match across
  PutDayEntries(dir, 1, 45, {"dentist again"});
  Print();
  // KAL_SOURCE_DIR lets the test read the golden file from the source tree, wherever the test
  // runs.
  EXPECT_EQ(Printed(),
            FileBytes(std::string(KAL_SOURCE_DIR) + "/tests/unit/print/small_book.golden"));
}

TEST_F(BookPrinting, PagesHoldWhatThePageLengthAllows) {
  Topics("a\r\n 1 2 3 4 5 6\r\n");
  for (int day = 1; day <= 6; ++day) {
    PutDayEntries(dir, 1, day, std::vector<std::string>(10, "a line"));
  }
  Print();
  // Six days of ten lines each make 60 lines, which the default page length splits as 52 and 8.
  EXPECT_EQ(LinesPerPage(Printed()), (std::vector<int>{52, 8})) << "one topic: no contents";
  EXPECT_EQ(Printed().find("TABLE OF CONTENTS"), std::string::npos);
}

// Thirty days of ten "alpha" lines at one line per page fill pages 1 to 300. Beta therefore starts
// page 301, and both its page header and its contents entry must show 301.
TEST_F(BookPrinting, PageNumbersGoPast255) {
  std::string days;
  for (int day = 1; day <= 30; ++day) {
    days += " " + std::to_string(day);
    PutDayEntries(dir, 1, day, std::vector<std::string>(10, "alpha"));
  }
  PutDayEntries(dir, 1, 200, {"beta"});
  Topics("alpha\r\n" + days + "\r\nbeta\r\n 200\r\n");
  search::options.PrinterLines = 7; // a page for every line
  Print();
  const std::string printed = Printed();
  EXPECT_NE(printed.find("appointments:  beta" + std::string(22, ' ') + "301\r\n"),
            std::string::npos);
  EXPECT_NE(printed.find("        beta" + std::string(16, ' ') + "301\r\n"), std::string::npos);
}

TEST_F(BookPrinting, RefusingPrintsNothing) {
  Topics("a\r\n 1\r\n");
  // A key other than "c" declines. The exit prompt then waits for a key the script does not have,
  // which throws KeysExhausted.
  Headless("a");
  EXPECT_THROW(print::PrintBook(), platform::KeysExhausted);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(ScreenRow(17).substr(9), "PRESS ANY KEY TO EXIT");
}

TEST_F(BookPrinting, PrinterFailuresEndThePrintoutWithTheirMessage) {
  Topics("a\r\n 1 2\r\nb\r\n 2\r\n");
  PutDayEntries(dir, 1, 1, {"a"});
  PutDayEntries(dir, 1, 2, {"a b"});
  struct Case {
    std::string destination, keys; // a failed printer test skips the paper question
    int row;                       // the output area is rows 6 to 25 once printing began
  };
  // The cases are a directory as the destination, a pipe to a command that does not exist, and a
  // shell that reads everything and then fails. Per the struct's own comment, the last one also
  // gets the paper question, which is why it has a second key and the message lands lower on the
  // screen.
  const Case cases[] = {{printout.str(), "c", 12},
                        {"|/no/such/spooler", "c", 12},
                        {"|sh -c cat>/dev/null;false", "cc", 15}}; // takes all, then exits 1
  for (const Case& c : cases) {
    PrintTo(c.destination);
    Headless(c.keys);
    // The error message waits for a key the script does not have, so every case ends by throwing
    // KeysExhausted.
    EXPECT_THROW(print::PrintBook(), platform::KeysExhausted) << c.destination;
    EXPECT_EQ(ScreenRow(c.row).substr(9, 41), "PRINT TERMINATED DUE TO PRINTER NOT READY")
        << c.destination;
  }
}

TEST_F(BookPrinting, SpoolerThatStopsReadingEndsThePrintout) {
  std::string days;
  for (int day = 1; day <= 60; ++day) {
    days += " " + std::to_string(day);
    PutDayEntries(dir, 1, day, std::vector<std::string>(10, "alpha"));
  }
  Topics("alpha\r\n" + days + "\r\n");
  search::options.PrinterLines = 7; // plenty of bytes: more than a pipe holds
  // head reads one byte and exits, so the rest of the printout is written to a pipe nobody reads.
  PrintTo("|head -c 1");
  Headless("cc");
  EXPECT_THROW(print::PrintBook(), platform::KeysExhausted);
  EXPECT_NE(ScreenText().find("PRINT TERMINATED DUE TO PRINTER NOT READY"), std::string::npos);
}

TEST_F(BookPrinting, EscStopsWithoutContents) {
  Topics("a\r\n 1 2\r\nb\r\n 2\r\n");
  PutDayEntries(dir, 1, 1, {"a", "a"});
  PutDayEntries(dir, 1, 2, {"a b"});
  Headless("x");
  platform::PushKeyBytes("cc\x1b"); // typed ahead: Esc waits while the first line prints
  print::PrintBook();
  const std::string printed = Printed();
  // Only the first entry printed before Esc took effect; day 2 and the contents page never came.
  EXPECT_NE(printed.find("jan  1: a "), std::string::npos);
  EXPECT_EQ(printed.find("jan  2"), std::string::npos);
  EXPECT_EQ(printed.find("TABLE OF CONTENTS"), std::string::npos);
}

TEST_F(BookPrinting, MissingYearFileEndsThePrintoutInOrder) {
  Topics("a\r\n 300\r\n");
  // The only topic points at day 300, and calendz.dat is removed. After the two continue keys, the
  // disk-access message is expected instead of a printout.
  std::filesystem::remove(dir.path() / "calendz.dat");
  Headless("cc");
  EXPECT_THROW(print::PrintBook(), platform::KeysExhausted);
  EXPECT_NE(ScreenText().find("CAN'T ACCESS DISK, PRINT TERMINATED"), std::string::npos);
}

} // namespace
