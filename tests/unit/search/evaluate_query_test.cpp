/*
 * Tests for search::EvaluateQuery with the two term tests it is given: LineTermTest searches
 * CurrentSearchLine, and DayTermTest searches the day page in SearchPage. A request is compiled
 * first, then evaluated. The tests check results and the order of term lookups, including
 * short-circuiting. They also check that malformed compiled text sets status 2 for good, that the
 * compiled text is read as it stands at each call, and DayTermTest's rules for where a day page
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/boolean_query.h"

using search::CompileQuery;
using search::DayTermTest;
using search::EvaluateQuery;
using search::LineTermTest;
using search::query;

namespace {

// The search driver hands the evaluator lines already lower-cased.
std::string Lowered(std::string text) {
  for (char& c : text) {
    // Only ASCII A to Z change. Every other byte, including those above 127, passes through
    // unchanged.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return text;
}

// Resets the query, compiles the lowered request, and evaluates it against the lowered line.
bool EvaluateOnLine(const std::string& request, const std::string& line) {
  query = {};
  CompileQuery(Lowered(request));
  query.CurrentSearchLine = Lowered(line);
  return EvaluateQuery(LineTermTest);
}

std::vector<std::string> asked;
// Logs each term in the order the evaluator asks for it, then returns LineTermTest's answer so
// results do not change.
bool RecordingTest(std::string_view term) {
  asked.emplace_back(term);
  return LineTermTest(term);
}

// Ten lines of a day page as its two 250-character blocks; "-" alone stands for the end marker.
void PutPage(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < 10; ++i) {
    std::string line = i < lines.size() ? lines[i] : "";
    // "-1" as a whole line is the end marker. The ":-1" case below shows that longer text
    // containing it is no marker.
    if (line == "-") line = "-1";
    // Each line is padded or cut to 50 characters, so ten lines give 500 characters, split into
    // two blocks of 250.
    line.resize(50, ' ');
    text += line;
  }
  query.SearchPage = {text.substr(0, 250), text.substr(250)};
}

} // namespace

TEST(EvaluateQuery, LineResults) {
  const struct {
    const char* request;
    const char* line;
    bool result;
  } cases[] = {
      {"dentist or (doctor and not monday)", "dentist at 10", true},
      {"dentist or (doctor and not monday)", "doctor on tuesday", true},
      {"dentist or (doctor and not monday)", "doctor on monday", false},
      {"dentist or (doctor and not monday)", "Monday: DENTIST", true},
      {"dentist or (doctor and not monday)", "nothing", false},
      {"Dentist", "DENTIST at 10", true},
      {"not nothing", "nothing to do", false},
      {"not nothing", "something to do", true},
      {"not dentist", "", true},
      {"band or brand", "brandy", true},
      {"band or brand", "bandana", true},
      {"band or brand", "bad", false},
      {"new york and dentist", "dentist in New York", true},
      {"new york and dentist", "dentist in newyork", false},
      {"a and b and c", "cab", true},
      {"a and b and c", "ab", false},
      {"not (a or b)", "xyz", true},
      {"not (a or b)", "xbz", false},
      {"not not x", "x", true},
      {"caf\x82 and not na\x8bve", "CAF\x82 au lait", true},
      {"caf\x82", "CAFE", false},
      {"10:30 or (lunch and mum)", "lunch with Mum", true},
      {"a and", "a and", false}, // rejected requests never match
      {"a not b", "a not b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " | " + c.line);
    EXPECT_EQ(EvaluateOnLine(c.request, c.line), c.result);
  }
}

// Terms are looked up only as their nodes are reached, and "and"/"or" stop once the left
// operand decides.
TEST(EvaluateQuery, AsksOnlyForTheTermsItNeeds) {
  const struct {
    const char* request;
    const char* line;
    std::vector<std::string> asked;
  } cases[] = {
      {"dentist or (doctor and not monday)", "dentist", {"dentist"}},
      {"dentist or (doctor and not monday)", "doctor", {"dentist", "doctor", "monday"}},
      {"dentist or (doctor and not monday)", "x", {"dentist", "doctor"}},
      {"a and b", "b", {"a"}},
      {"a or a", "x", {"a", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " | " + c.line);
    query = {};
    CompileQuery(c.request);
    query.CurrentSearchLine = c.line;
    asked.clear();
    EvaluateQuery(RecordingTest);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(EvaluateQuery, AnUnusableQueryStaysFalse) {
  query = {};
  EXPECT_FALSE(EvaluateQuery(LineTermTest)) << "nothing compiled yet";
  EXPECT_EQ(query.QueryStatus, 2);

  // Each text is malformed: an unclosed parenthesis, letter z when only b and c are registered,
  // two letters in one node, and "not" used between two operands.
  for (const char* compiled : {"( b or", "( z or b )", "( bc )", "((not  b )not c )"}) {
    SCOPED_TRACE(compiled);
    query = {};
    CompileQuery("x or y");
    query.CompiledQuery = compiled;
    query.CurrentSearchLine = "x y";
    EXPECT_FALSE(EvaluateQuery(LineTermTest));
    EXPECT_EQ(query.QueryStatus, 2);
    query.CompiledQuery = "( b or c )";
    // Status 2 persists: even valid text is not evaluated until the query is compiled again.
    EXPECT_FALSE(EvaluateQuery(LineTermTest)) << "a query found unusable stays so";
  }
}

TEST(EvaluateQuery, LeavesTheCompiledQueryAsCompiled) {
  query = {};
  CompileQuery("dentist or (doctor and not monday)");
  query.CurrentSearchLine = "doctor";
  EXPECT_TRUE(EvaluateQuery(LineTermTest));
  EXPECT_EQ(query.CompiledQuery, "( b or( c and(not  d )))");
  EXPECT_EQ(query.QueryStatus, 0);
}

TEST(DayTermTest, SearchesTheLinesBeforeTheFirstBlankOne) {
  const struct {
    std::vector<std::string> lines;
    const char* term;
    bool found;
  } cases[] = {
      {{"Dentist at 10"}, "dentist", true},
      {{"a", "b", "c", "d", "e", "f", "dentist"}, "dentist", true},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "dentist"}, "dentist", true},
      {{"a", "", "dentist"}, "dentist", false},
      {{"", "dentist"}, "dentist", false},
      {{"a", "b", "c", "d", "e", "-", "dentist"}, "dentist", false},
      {{"-", "dentist"}, "dentist", false},
      {{":-1", "x"}, "-1", true}, // an entry whose text is "-1" is no end marker
      {{"dent", "ist"}, "dentist", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines) + " | " + c.term);
    query = {};
    PutPage(c.lines);
    EXPECT_EQ(DayTermTest(c.term), c.found);
  }

  query = {};
  query.SearchPage = {"dentist", ""}; // short blocks read as blank-filled
  EXPECT_TRUE(DayTermTest("dentist"));
  // The two literals join into "dentist x". After "dentist" the block holds only blanks, so this
  // is not found.
  EXPECT_FALSE(DayTermTest("dentist "
                           "x"));
}

TEST(DayTermTest, FuzzyQueryMatchesTermsOnDifferentLines) {
  query = {};
  CompileQuery("dentist and monday");
  // With "and", each term may be found on a different line of the same day. A blank line in
  // between cuts off the later lines.
  PutPage({"Dentist at 10", "call mum", "MONDAY"});
  EXPECT_TRUE(EvaluateQuery(DayTermTest));
  PutPage({"Dentist at 10", "", "MONDAY"});
  EXPECT_FALSE(EvaluateQuery(DayTermTest));
}

// The query runs from a form made when it was compiled; a compiled text changed afterwards is
// what gets evaluated, never the form made before.
TEST(EvaluateQuery, FollowsTheCompiledTextAsItStands) {
  query = {};
  CompileQuery("x or y");
  query.CurrentSearchLine = "x alone";
  EXPECT_TRUE(EvaluateQuery(LineTermTest));
  // y is absent from the line, so "and" is false; wrapping it in "not" below turns the result to
  // true.
  query.CompiledQuery = "( b and c )";
  EXPECT_FALSE(EvaluateQuery(LineTermTest));
  query.CompiledQuery = "(not ( b and c ))";
  EXPECT_TRUE(EvaluateQuery(LineTermTest));
  EXPECT_EQ(query.QueryStatus, 0);
}

TEST(LineTermTest, FindsTheTermAnywhereInTheLine) {
  const struct {
    const char* line;
    const char* term;
    bool found;
  } cases[] = {
      {"aaab", "aab", true},
      {"abab", "abb", false},
      {"dentist", "dentist", true},
      {"dentis", "dentist", false},
      {"at the end", "end", true},
      {"x", "", true},
      {"", "x", false},
      {"a\xE9t\xE9", "\xE9t\xE9", true},
  };
  for (const auto& c : cases) {
    query.CurrentSearchLine = c.line;
    EXPECT_EQ(LineTermTest(c.term), c.found) << c.line << " / " << c.term;
  }
}
