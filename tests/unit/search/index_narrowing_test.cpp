/*
 * Tests that narrowing a compiled query by the topic index sets a status and a matched-topic count
 * from the query's shape, and that the days it leaves out never change the hits. The fixture fills
 * five day pages and two topics in the first book. Each search goes through SearchBook with a
 * scripted browse. The same requests are then run again with the index emptied so that every day
 * is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_state.h"
#include "search/boolean_query.h"
#include "search/index_narrowing.h"
#include "search/search_driver.h"
#include "search_fixture.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/topic_state.h"
#include "test_support.h"

using namespace search_testing;

namespace {

class IndexNarrowing : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgramState();
    year = std::make_unique<SearchYear>(2027);
    year->PutDay(3, {"Dentist 9:00", "Monday"});
    year->PutDay(40, {"dentist and Monday"});
    year->PutDay(41, {"doctor Monday"});
    year->PutDay(250, {"DOCTOR, then dentist on monday"});
    year->PutDay(300, {"monday only"});
    AddTopic("Dentist", {3, 40, 250});
    AddTopic("doctor", {41, 250});
  }
  // Topic numbers start at 1, and the day map holds kDaysInMap slots per topic: day d of topic t
  // sits at (t - 1) * kDaysInMap + d - 1, so day 40 of topic 1 is slot 39.
  void AddTopic(const std::string& name, const std::vector<int>& days) {
    auto& book = topics::state.Books[0];
    const int topic = ++book.TopicCount;
    book.IndexTopic[static_cast<std::size_t>(topic)] = name;
    for (int day : days)
      book.TopicDayMap[static_cast<std::size_t>((topic - 1) * topics::kDaysInMap + day - 1)] = 1;
  }
  std::vector<std::string> Hits(const std::string& request, int mode) {
    // "<Enter>" accepts the start month and "<Esc>" ends the final wait.
    Watch("<Enter><Esc>");
    search::options.BooleanMode = mode;
    search::options.SearchText = request;
    search::SearchBook(ScriptedBrowse);
    return RecordedHits();
  }
  std::unique_ptr<SearchYear> year;
};

TEST_F(IndexNarrowing, ChoosesTopicsByTheShapeOfTheQuery) {
  const struct {
    const char* request;
    int status;
    int topics;
  } cases[] = {
      {"dentist and monday", 5, 1}, // a conjunction with one topic among its terms
      {"dentist and doctor", 5, 2},     {"monday and friday", 1, 0}, // no topic at all
      {"dentist or doctor", 6, 2},                                   // a disjunction of topics only
      {"dentist or monday", 1, 0},      // one term is no topic: every day is read
      {"dentist and not monday", 0, 0}, // compiled, the index left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    search::CompileQuery(c.request);
    search::NarrowByIndex(1);
    EXPECT_EQ(search::query.QueryStatus, c.status);
    EXPECT_EQ(search::narrowing.MatchedTopicCount, c.topics);
  }
}

TEST_F(IndexNarrowing, SameHitsAsReadingEveryDay) {
  // Modes 1 and 2 are the line and fuzzy boolean modes, so narrowing is checked against both ways
  // of matching.
  for (int mode : {1, 2}) {
    for (const char* request :
         {"dentist and monday", "dentist or doctor", "(doctor or dentist) and monday"}) {
      SCOPED_TRACE(std::string(request) + " mode " + std::to_string(mode));
      const std::vector<std::string> narrowed = Hits(request, mode);
      // Keeps a copy of the index, empties it so the second search reads every day, then restores
      // it for the next request.
      const topics::IndexState index = topics::state;
      topics::state = {};
      EXPECT_EQ(Hits(request, mode), narrowed);
      EXPECT_FALSE(narrowed.empty());
      topics::state = index;
    }
  }
}

TEST_F(IndexNarrowing, DaysWithoutTheTopicsAreNotRead) {
  // A stale index that misses day 40 hides its hit: proof that only candidate days are read.
  topics::state.Books[0].TopicDayMap[39] = 0;
  EXPECT_EQ(Hits("dentist and monday", 1), std::vector<std::string>{"250:1"});
}

// Every one of the 25 topics marks only day 3. If the index were used, no day would match, so
// finding days 40 and 250 shows that the search fell back to reading every day.
TEST_F(IndexNarrowing, MoreThanTwentyFourTopicsReadsEveryDay) {
  topics::state = {};
  for (int i = 0; i < 25; ++i)
    AddTopic("dentist", {3});
  search::CompileQuery("dentist and monday");
  search::NarrowByIndex(1);
  EXPECT_EQ(search::query.QueryStatus, 1);
  EXPECT_EQ(search::narrowing.MatchedTopicCount, 0);
  EXPECT_EQ(Hits("dentist and monday", 1), (std::vector<std::string>{"40:1", "250:1"}));
}

} // namespace
