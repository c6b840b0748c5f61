#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/printer.h"
#include "program_state.h"
#include "search/search_driver.h"
#include "search_fixture.h"
#include "state/hit_list_state.h"
#include "state/search_state.h"
#include "test_support.h"

using namespace search_testing;

namespace {

TEST(SearchPrinting, HitsOnPagesOfThePrinter) {
  testing_support::ResetProgramState();
  SearchYear year(2026);
  year.PutDay(5, {"Dentist 10 am", "*dentist too"});
  year.PutDay(6, {"dentist"});
  testing_support::TempDir out;
  const std::string printed = out.str() + "printer.txt";
  setenv("KAL_PRINTER", printed.c_str(), 1);
  search::options.PrintMode = 1;
  search::options.PrinterLines = 14; // two hits fit a page
  WatchedScreen& screen = Watch("<Enter>cx");
  search::options.SearchText = "dentist";
  search::SearchBook(ScriptedBrowse);
  platform::PrinterClose();
  unsetenv("KAL_PRINTER");
  EXPECT_TRUE(screen.Showed("PRINTING"));
  const std::string title = "2026              appointments:  dentist  ";
  const std::string slot1 = "Dentist 10 am" + std::string(37, ' ');
  const std::string slot2 = "*dentist too" + std::string(38, ' ');
  const std::string slot3 = "dentist" + std::string(43, ' ');
  EXPECT_EQ(testing_support::FileBytes(printed),
            "\r\n\r\n"
            "\r\n\r\n\r\n" +
                title + "1\r\n\r\n" + "jan  5  " + slot1 + "\r\n" + "        " + slot2 + "\r\n" +
                "\f\r\n" + "\r\n\r\n\r\n" + title + "2\r\n\r\n" + "jan  6  " + slot3 + "\r\n" +
                "\f\r\n");
  // Printed hits are not kept for the browser, and the final wait does not browse.
  EXPECT_EQ(search::hits.SearchHitCount, 0);
  EXPECT_TRUE(browseCalls.empty());
}

TEST(SearchPrinting, PrinterNotReadyTurnsPrintingOff) {
  testing_support::ResetProgramState();
  SearchYear year(2026);
  year.PutDay(5, {"Dentist 10 am"});
  setenv("KAL_PRINTER", "/nonexistent-dir/printer", 1);
  search::options.PrintMode = 1;
  // Continue, the not-ready box, then the final wait browses the hit found.
  WatchedScreen& screen = Watch("<Enter>c <Esc>");
  search::options.SearchText = "dentist";
  search::SearchBook(ScriptedBrowse);
  unsetenv("KAL_PRINTER");
  EXPECT_TRUE(screen.Showed("PRINTER NOT READY"));
  EXPECT_EQ(search::hits.SearchHitCount, 1);
  EXPECT_EQ(browseCalls.size(), 1u);
}

// The printer fails after the first hit (the printer file may not grow past its first page
// header and hit): from there the hits are kept for the browser, and every line of the page on
// screen is one of them, the hit that failed to print included.
TEST(SearchPrinting, PrinterFailingMidwayLeavesAPageOfBrowsableHits) {
  testing_support::ResetProgramState();
  SearchYear year(2026);
  year.PutDay(5, {"dentist one", "dentist two"});
  year.PutDay(7, {"dentist three"});
  testing_support::TempDir out;
  const std::string printed = out.str() + "printer.txt";
  setenv("KAL_PRINTER", printed.c_str(), 1);
  search::options.PrintMode = 1;
  WatchedScreen& screen = Watch("<Enter>c <Esc>");
  search::options.SearchText = "dentist";
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 140;
  setrlimit(RLIMIT_FSIZE, &small);
  search::SearchBook(ScriptedBrowse);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  platform::PrinterClose();
  unsetenv("KAL_PRINTER");
  EXPECT_TRUE(screen.Showed("PRINTER NOT READY"));
  ASSERT_EQ(browseCalls.size(), 1u);
  EXPECT_EQ(browseCalls[0].lines,
            (std::vector<std::string>{"jan  5: dentist two", "jan  7: dentist three"}));
  EXPECT_EQ(RecordedHits(), (std::vector<std::string>{"5:51", "7:1"}));
  EXPECT_EQ(browseCalls[0].pageHits, 2);
}

} // namespace
