// `kal search` lists the very hits of the full-screen search: same request, mode and start month,
// same (day, entry number) pairs in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "help/hot_key_screens.h"
#include "program_state.h"
#include "search/search_driver.h"
#include "search_fixture.h"
#include "state/console_state.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"

using namespace search_testing;
using Hits = std::vector<std::string>; // "day.entry"

namespace {

// The full-screen search, its hits as recorded for the browser (Space goes on at a full page).
Hits FullScreenHits(const std::string& request, int mode, const std::string& month) {
  // The month, which is empty for no start month, is typed ahead of Enter in the key script given
  // to Watch.
  Watch(month + "<Enter>    <Esc>");
  // These options and flags are what SearchBook reads; they are set on every call, so each row
  // starts from its own request and mode.
  search::options.BooleanMode = mode;
  search::options.SearchText = request;
  shell::flags.RunSearch = true;
  console::state.SearchRunning = true;
  search::SearchBook(ScriptedBrowse);
  Hits out;
  for (int i = 1; i <= search::hits.SearchHitCount; ++i) {
    const auto& hit = search::hits.SearchHits[static_cast<std::size_t>(i)];
    // A LineCode holds a block number in its thousands and a column position in the rest. Each
    // block holds five entries of 50 columns, so LineCode 1051 gives block 1, (51 - 1) / 50 = 1,
    // and entry 5 + 1 + 1 = 7.
    const int block = hit.LineCode / 1000;
    const int entry = block * 5 + (hit.LineCode % 1000 - 1) / 50 + 1;
    out.push_back(std::to_string(hit.Day) + "." + std::to_string(entry));
  }
  return out;
}

// kal search, its lines ("2028-01-05  appointments    2 * ...") as the same pairs.
Hits CommandLineHits(const std::string& dir, const std::string& request, int mode,
                     const std::string& month) {
  // Indexed by mode, which uses the same 0, 1 and 2 as the rows of the test.
  static const char* const kModes[] = {"plain", "line", "fuzzy"};
  std::vector<std::string> arguments = {"kal",    "search",     "--dir", dir,
                                        "--mode", kModes[mode], request};
  // --from is passed only when a month is given, matching an empty month in the key script.
  if (!month.empty()) arguments.insert(arguments.end(), {"--from", month});
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  cli::Run(static_cast<int>(arguments.size()), argv.data());
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Any message on stderr would mean the command line did not run the same search.
  EXPECT_EQ(err, "");
  Hits hits;
  // Only lines that end in a newline are read.
  for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = out.substr(at, end - at);
    // The month is in columns 5 and 6, the day in 8 and 9, and the entry number in 24 to 26.
    // Adding the earlier months' lengths gives the day of the year: with 31 and 29 for January and
    // February, 2028-03-01 becomes 1 + 31 + 29 = 61.
    int day = std::stoi(line.substr(8, 2));
    for (int m = 1; m < std::stoi(line.substr(5, 2)); ++m)
      day += commands::nav.MonthLength[static_cast<std::size_t>(m - 1)];
    hits.push_back(std::to_string(day) + "." + std::to_string(std::stoi(line.substr(24, 3))));
  }
  return hits;
}

TEST(CommandLineAgreement, SameHitsAsTheFullScreenSearch) {
  testing_support::ResetProgramState();
  // The full-screen search is driven through its hot-key screens, so they are installed before the
  // first row.
  help::InstallHotKeyScreens();
  SearchYear year; // 2028: the first-half files end on June 30, day 182
  year.PutDay(1, {"Renew passport", "dentist forms"}); // the General List page
  year.PutDay(5, {"Dentist 10 am", "*Call the bank", "Lunch with Anna", "file_report [work]"});
  year.PutDay(60, {"one", "", "dentist after a blank", "four", "five", "", "Monday dentist six"});
  // Day 183 and day 366 are the first and last days of the second-half file, so the hits must
  // cross the file boundary in the same order.
  year.PutDay(183, {"Monday dentist"});
  year.PutDay(340, {"Bank holiday lunch"});
  year.PutDay(366, {"New year's eve"});

  const struct {
    const char* request;
    int mode; // 0 plain, 1 line, 2 fuzzy
    const char* month;
  } rows[] = {
      {"dentist", 0, ""},
      {"dentist", 1, ""}, // one term: a plain search
      {"file_report [work]", 0, ""},
      {"file_report", 1, ""},
      {"dentist and monday", 1, ""},
      {"bank or lunch", 1, ""},
      {"not dentist", 1, ""},
      {"(lunch or bank) and not call", 1, ""},
      {"all", 1, ""},
      {"all", 2, ""},
      {"dentist and monday", 2, ""},
      {"bank or dentist", 1, "dec"},
      {"all", 2, "dec"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.request) + " / mode " + std::to_string(row.mode) + " / " +
                 row.month);
    const Hits shown = FullScreenHits(row.request, row.mode, row.month);
    // Every row must find something; otherwise two empty lists would agree and prove nothing.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(CommandLineHits(year.dir().str(), row.request, row.mode, row.month), shown);
  }
}

} // namespace
