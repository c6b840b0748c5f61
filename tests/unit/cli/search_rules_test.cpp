// kal search finds what the full-screen search finds: the same Boolean rules, modes and start.
#include <gtest/gtest.h>

#include "cli/entry_match.h"
#include "cli_year.h"
#include "store/record_layout.h"
#include "year_fixture.h"

using cli_testing::CliYear;

namespace {

struct SearchCase {
  std::vector<std::string> arguments;
  std::string hits; // "day.slot" of every hit, in order
};

// "2026-01-05  appointments  2 * Call..." -> "5.2"
std::string HitsOf(const std::string& out) {
  std::string hits;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    const int month = std::stoi(line.substr(5, 2));
    const int day = std::stoi(line.substr(8, 2)) + (month == 12 ? 334 : 0);
    hits += (hits.empty() ? "" : " ") + std::to_string(day) + "." +
            std::to_string(std::stoi(line.substr(24, 3)));
    at = end + 1;
  }
  return hits;
}

TEST(CliSearch, FindsTheHitsOfTheFullScreenSearch) {
  CliYear year;
  year.PutDay(1, 1, testing_support::GeneralListHeader(2026), {"Renew passport"});
  year.PutDay(1, 5, "Monday     January 5 (appoint)",
              {"Dentist 10 am", "*Call the bank", "Lunch with Anna"});
  year.PutDay(1, 365, "Thursday     December 31 (appoint)", {"New year's eve party"});
  const SearchCase cases[] = {
      {{"dentist"}, "5.1"},
      {{"DENTIST"}, "5.1"},
      {{"bank", "or", "lunch"}, "5.2 5.3"},
      {{"dentist and bank"}, ""},
      {{"dentist and bank", "--mode", "fuzzy"}, "5.1 5.2 5.3"},
      {{"dentist and monday", "--mode", "fuzzy"}, ""}, // the header is no entry
      {{"not dentist"}, "1.1 5.2 5.3 365.1"},
      {{"all"}, "1.1 5.1 5.2 5.3 365.1"},
      {{"all", "--mode", "fuzzy"}, "1.1 5.1 5.2 5.3 365.1"},
      {{"all", "--mode", "plain"}, "5.2"}, // plain: the text "all", as in "Call"
      {{"dentist or dentist"}, "5.1"},
      {{"10 am", "--mode", "plain"}, "5.1"},
      {{"(lunch or bank) and not call"}, "5.3"},
      {{"all", "--from", "december"}, "365.1"},
      {{"all", "--from", "2"}, "365.1"},
      {{"*call"}, "5.2"}, // the highlight mark is part of the stored entry
  };
  for (const SearchCase& c : cases) {
    std::vector<std::string> arguments = {"search"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = year.Kal(arguments);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(HitsOf(result.out), c.hits);
    EXPECT_EQ(result.code, c.hits.empty() ? 1 : 0);
    EXPECT_EQ(result.err, "");
  }
}

// The driver's block rules: a block that begins with the end marker holds nothing, blank slots
// are passed over, and text after a blank slot is still searched.
TEST(CliSearch, MatchingSlotsFollowsTheBlocksOfTheRecord) {
  cli::SearchRule every;
  ASSERT_TRUE(cli::PrepareSearch("all", cli::SearchMode::Line, every));
  auto record = [](const std::string& block1, const std::string& block2) {
    return store::FitWidth("header", 80) + store::FitWidth(block1, 250) +
           store::FitWidth(block2, 250);
  };
  const std::string fifty(50, ' ');
  EXPECT_EQ(cli::MatchingSlots(record(store::EndMarker, "stray"), every), std::vector<int>{});
  EXPECT_EQ(
      cli::MatchingSlots(record(store::FitWidth("a", 50) + fifty + "c", store::EndMarker), every),
      (std::vector<int>{1, 3}));
  EXPECT_EQ(cli::MatchingSlots(record("a", fifty + "g"), every), (std::vector<int>{1, 7}));
}

} // namespace
