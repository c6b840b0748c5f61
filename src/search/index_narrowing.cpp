/*
 * Turns a Boolean query into a set of index topics a day must carry, then skips the days that lack
 * them. NarrowByIndex looks up each term as a topic name of the book and sets query.QueryStatus.
 * It uses 5 when every term is joined by and, 6 for a query without not, and 1 when the index
 * cannot narrow the query. NextCandidateDay then steps past the days whose topic map rules them
 * out, advancing run.Month and run.MonthDay with each skip.
 */
#include "search/index_narrowing.h"

#include <algorithm>

#include "search/boolean_query.h"
#include "state/navigation_state.h"
#include "state/search_run_state.h"
#include "state/topic_state.h"

namespace search {
namespace {

const topics::BookIndex& IndexOf(int book) {
  // A book number outside 1 to 3 is clamped into that range.
  return topics::state.Books[static_cast<std::size_t>(std::clamp(book, 1, 3) - 1)];
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return text;
}

// Adds the topics named term; false when there is no room left for one of them.
bool AddTopicsNamed(const topics::BookIndex& index, const std::string& term, bool& matched) {
  TopicNarrowing& n = narrowing;
  for (int topic = 1; topic <= std::min(index.TopicCount, topics::kMaxTopics); ++topic) {
    // A term matches a topic only by its whole lowered name, not by a substring.
    if (Lowered(index.IndexTopic[static_cast<std::size_t>(topic)]) != term) continue;
    matched = true;
    const auto end = n.MatchedTopics.begin() + n.MatchedTopicCount;
    // A topic already matched by an earlier term is not added a second time.
    if (std::find(n.MatchedTopics.begin(), end, topic) != end) continue;
    if (n.MatchedTopicCount == kMaxMatchedTopics) return false;
    n.MatchedTopics[static_cast<std::size_t>(n.MatchedTopicCount++)] = topic;
  }
  return true;
}

bool DayHasTopic(const topics::BookIndex& index, int topic, int day) {
  return index.TopicDayMap[static_cast<std::size_t>((topic - 1) * topics::kDaysInMap + day - 1)] !=
         0;
}

bool DayIsCandidate(const topics::BookIndex& index, int day) {
  const TopicNarrowing& n = narrowing;
  const auto first = n.MatchedTopics.begin();
  const auto last = first + n.MatchedTopicCount;
  const auto carries = [&](int topic) { return DayHasTopic(index, topic, day); };
  // Status 5 needs every matched topic on the day; status 6 needs any one of them.
  return query.QueryStatus == 5 ? std::all_of(first, last, carries)
                                : std::any_of(first, last, carries);
}

void AdvanceDate() {
  if (++run.MonthDay > commands::nav.MonthLength[static_cast<std::size_t>(run.Month - 1)]) {
    run.MonthDay = 1;
    ++run.Month;
  }
}

} // namespace

void NarrowByIndex(int book) {
  QueryState& q = query;
  narrowing = {};
  if (q.AndOnly) {
    q.QueryStatus = 5;
  } else if (q.NoNot) {
    q.QueryStatus = 6;
  } else {
    return;
  }
  const topics::BookIndex& index = IndexOf(book);
  bool anyMatched = false;
  for (char letter = 'b'; letter <= q.LastTermLetter; ++letter) {
    bool matched = false;
    if (!AddTopicsNamed(index, q.TermTable[static_cast<std::size_t>(letter - 'a')], matched)) {
      q.QueryStatus = 1;
      break;
    }
    anyMatched = anyMatched || matched;
    // Every term of an "or" must be a topic, or a day without topics could still match.
    if (q.QueryStatus == 6 && !matched) {
      q.QueryStatus = 1;
      break;
    }
  }
  // For and, each matched topic is required, so narrowing on them drops only days that cannot
  // match. With no matched topic at all there is nothing to narrow on.
  if (q.QueryStatus == 5 && !anyMatched) q.QueryStatus = 1;
  if (q.QueryStatus == 1) narrowing = {};
}

void NextCandidateDay(int book, int& day) {
  ++day;
  // Below status 5 every day is read.
  if (day > run.LastDay || query.QueryStatus < 5) return;
  const topics::BookIndex& index = IndexOf(book);
  while (day <= run.LastDay && !DayIsCandidate(index, day)) {
    ++day;
    // Each day skipped here also advances the date once.
    AdvanceDate();
  }
}

} // namespace search
