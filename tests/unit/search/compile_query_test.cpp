/*
 * Table-driven tests of search::CompileQuery. Each request is compiled into the shared query
 * object, then its status (0 accepted, 2 rejected), its compiled text and its term letters from b
 * on are checked. The cases cover precedence, with "and" binding tighter than "or" and chains
 * leaning right. They also cover lower-casing, operators recognised only as blank-separated words,
 * parentheses, the 24-node limit and the 255-character request length. Further tests check the
 * AndOnly and NoNot flags, and raise NodeLimit to reach the term-letter and compiled-length
 * limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/boolean_query.h"

using search::CompileQuery;
using search::query;

namespace {

struct CompileCase {
  std::string request;
  bool accepted;
  std::string compiled;           // expected CompiledQuery ("" when rejected)
  std::vector<std::string> terms; // expected TermTable from b on
};

// Reads TermTable from slot 'b' through LastTermLetter, never slot 'a'. When LastTermLetter is
// 'a', as it is after a rejection, the loop adds nothing and the result is empty.
std::vector<std::string> RegisteredTerms() {
  std::vector<std::string> terms;
  for (char letter = 'b'; letter <= query.LastTermLetter; ++letter) {
    terms.push_back(query.TermTable[letter - 'a']);
  }
  return terms;
}

// n terms w01..wNN joined by "and", "not" before the first `nots` terms; and the compiled form
// of that right-leaning chain.
std::string Chain(int n, int nots, std::string& compiled) {
  // Example: n=3 with nots=1 gives the request "not w01 and w02 and w03". It compiles to "((not  b
  // )and( c and d ))"; the double blank comes from "(not " followed by " b ".
  std::string request;
  compiled.clear();
  for (int i = 0; i < n; ++i) {
    // Names are always three characters: w01 to w09, then w10 and up.
    const std::string term = (i < 9 ? "w0" : "w") + std::to_string(i + 1);
    const std::string letter = std::string(" ") + static_cast<char>('b' + i) + " ";
    const std::string atom = i < nots ? "(not " + letter + ")" : letter;
    request += (i < nots ? "not " : "") + term;
    if (i + 1 < n) {
      request += " and ";
      compiled += "(" + atom + "and";
    } else {
      // A chain of n terms opened n-1 parentheses, all of which are closed here after the last
      // atom.
      compiled += atom + std::string(n - 1, ')');
    }
  }
  return request;
}

std::vector<CompileCase> Cases() {
  std::vector<CompileCase> cases = {
      {"dentist or (doctor and not monday)",
       true,
       "( b or( c and(not  d )))",
       {"dentist", "doctor", "monday"}},
      {"Dentist or dentist", true, "( b or b )", {"dentist"}},
      {"x or x", true, "( b or b )", {"x"}},
      {"dentist", true, " b ", {"dentist"}},
      {"  new   york  ", true, " b ", {"new   york"}},
      {"a and b and c", true, "( b and( c and d ))", {"a", "b", "c"}},
      {"a or b or c", true, "( b or( c or d ))", {"a", "b", "c"}},
      {"a and b or c", true, "(( b and c )or d )", {"a", "b", "c"}},
      {"a or b and c", true, "( b or( c and d ))", {"a", "b", "c"}},
      {"not a or b", true, "((not  b )or c )", {"a", "b"}},
      {"not not a", true, "(not (not  b ))", {"a"}},
      {"NOT Monday AND Dentist", true, "((not  b )and c )", {"monday", "dentist"}},
      {"not nothing", true, "(not  b )", {"nothing"}},
      {"nothing or notary", true, "( b or c )", {"nothing", "notary"}},
      {"band or brand", true, "( b or c )", {"band", "brand"}},
      {"oregon and andes", true, "( b and c )", {"oregon", "andes"}},
      {"xor", true, " b ", {"xor"}},
      {"snot or knot", true, "( b or c )", {"snot", "knot"}},
      {"(a)or(b)", true, "( b or c )", {"a", "b"}},
      {"a or(b and c)", true, "( b or( c and d ))", {"a", "b", "c"}},
      {"not(a)", true, "(not  b )", {"a"}},
      {"((a or b))", true, "( b or c )", {"a", "b"}},
      {"( (a) )", true, " b ", {"a"}},
      {"(a or b) and (c or d)", true, "(( b or c )and( d or e ))", {"a", "b", "c", "d"}},
      {"new york and dentist", true, "( b and c )", {"new york", "dentist"}},
      {"a\tand\tb", true, " b ", {"a\tand\tb"}}, // only the blank delimits
      {"caf\x82 or na\x8bve", true, "( b or c )", {"caf\x82", "na\x8bve"}},
      {"\x80\xff and \xe1", true, "( b and c )", {"\x80\xff", "\xe1"}},
      {"", false, "", {}},
      {"   ", false, "", {}},
      {"a and", false, "", {}},
      {"and a", false, "", {}},
      {"or", false, "", {}},
      {"not", false, "", {}},
      {"(not)", false, "", {}},
      {"a or not", false, "", {}},
      {"a not b", false, "", {}},
      {"a and b not c", false, "", {}},
      {"a or or b", false, "", {}},
      {"a and and b", false, "", {}},
      {"(a", false, "", {}},
      {"a)", false, "", {}},
      {")a(", false, "", {}},
      {"()", false, "", {}},
      {"( )", false, "", {}},
      {"a or ()", false, "", {}},
      {"(a) (b)", false, "", {}},
      {"a(b)", false, "", {}},
      {"(a)not(b)", false, "", {}},
      {"not or a", false, "", {}},
      {std::string(255, '('), false, "", {}},
      {std::string(127, '(') + std::string(127, ')'), false, "", {}},
      {std::string(127, '(') + "a" + std::string(127, ')'), true, " b ", {"a"}},
      {std::string(256, 'a'), false, "", {}}, // longer than any request can be
  };
  // Each operator is repeated 100 times and cut to 255 characters, the longest a request can be. A
  // request made only of operators must be rejected.
  std::string ors;
  std::string nots;
  std::string ands;
  for (int i = 0; i < 100; ++i)
    ors += "or ";
  for (int i = 0; i < 100; ++i)
    ands += "and ";
  for (int i = 0; i < 100; ++i)
    nots += "not ";
  cases.push_back({ors.substr(0, 255), false, "", {}});
  cases.push_back({ands.substr(0, 255), false, "", {}});
  cases.push_back({nots.substr(0, 255), false, "", {}});

  // At most 24 nodes: every term and every operator, "not" included, is one.
  for (const auto& [terms, notCount, accepted] :
       {std::tuple{12, 0, true}, std::tuple{12, 1, true}, std::tuple{12, 2, false},
        std::tuple{13, 0, false}}) {
    // Nodes here: 12 terms and 11 "and"s make 23. One "not" makes 24, which is accepted. Two
    // "not"s make 25, and 13 terms make 25 as well; both are rejected.
    std::string compiled;
    const std::string request = Chain(terms, notCount, compiled);
    std::vector<std::string> names;
    // Term names are expected only when the request is accepted, since a rejection leaves the
    // table empty.
    for (int i = 0; i < terms && accepted; ++i) {
      names.push_back((i < 9 ? "w0" : "w") + std::to_string(i + 1));
    }
    cases.push_back({request, accepted, accepted ? compiled : "", names});
  }
  const std::string not23 = [] {
    std::string s;
    for (int i = 0; i < 23; ++i)
      s += "not ";
    return s;
  }();
  std::string nested = " b ";
  for (int i = 0; i < 23; ++i)
    nested = "(not " + nested + ")";
  // 23 "not"s plus the term make 24 nodes, nested 23 deep. The next request adds one more "not",
  // reaching 25 nodes, and is rejected.
  cases.push_back({not23 + "a", true, nested, {"a"}});
  cases.push_back({"not " + not23 + "a", false, "", {}});
  return cases;
}

} // namespace

TEST(CompileQuery, AcceptsOrRejectsEachRequest) {
  for (const CompileCase& c : Cases()) {
    SCOPED_TRACE("request: \"" + c.request + "\"");
    // The stale text makes sure that a rejection sets CompiledQuery to "" rather than leaving the
    // earlier text there.
    query = {};
    query.CompiledQuery = "stale";
    CompileQuery(c.request);
    EXPECT_EQ(query.QueryStatus, c.accepted ? 0 : 2);
    EXPECT_EQ(query.CompiledQuery, c.compiled);
    EXPECT_EQ(RegisteredTerms(), c.terms);
  }
}

TEST(CompileQuery, ReportsTheShapeOfTheExpression) {
  const struct {
    const char* request;
    bool andOnly;
    bool noNot;
  } cases[] = {
      {"a", true, true},
      {"a and b and c", true, true},
      {"a and (b or c)", false, true},
      {"a and not b", false, false},
      {"nothing and notary", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    query = {};
    CompileQuery(c.request);
    ASSERT_EQ(query.QueryStatus, 0);
    // AndOnly holds only when there is no "or" and no "not". NoNot holds when there is no "not".
    // The last case shows that words containing "not" or "and" are terms, not operators.
    EXPECT_EQ(query.AndOnly, c.andOnly);
    EXPECT_EQ(query.NoNot, c.noNot);
  }
}

// The letters b to z and the 255 characters of the compiled form are limits of their own,
// reached only when the node limit is raised above 24.
TEST(CompileQuery, TermAndLengthLimitsHoldBeyondTheNodeLimit) {
  const auto terms = [](int n, const char* op) {
    std::string request;
    for (int i = 0; i < n; ++i) {
      request += (i ? std::string(" ") + op + " " : "") + "t" + std::to_string(i);
    }
    return request;
  };
  query = {};
  // With the node limit lifted, 25 terms use the letters b to z, so t24 lands on z. A 26th term
  // has no letter left: the request is rejected and LastTermLetter goes back to 'a'.
  query.NodeLimit = 100;
  CompileQuery(terms(25, "or"));
  EXPECT_EQ(query.QueryStatus, 0);
  EXPECT_EQ(query.LastTermLetter, 'z');
  EXPECT_EQ(query.TermTable['z' - 'a'], "t24");

  CompileQuery(terms(26, "or"));
  EXPECT_EQ(query.QueryStatus, 2);
  EXPECT_EQ(query.CompiledQuery, "");
  EXPECT_EQ(query.LastTermLetter, 'a');

  // One term repeated: n terms and n-1 "or"s rebuild to 3n + 4(n-1) characters.
  const auto repeated = [](int n) {
    std::string request = "x";
    for (int i = 1; i < n; ++i)
      request += " or x";
    return request;
  };
  // A repeated term always reuses letter b, so only the length limit is in play. Each term adds "
  // b " (3 characters) and each "or" adds its word and a pair of parentheses (4). For 37 terms
  // that is 111 + 144 = 255.
  CompileQuery(repeated(37)); // 255 characters
  EXPECT_EQ(query.QueryStatus, 0);
  EXPECT_EQ(query.CompiledQuery.size(), 255u);
  CompileQuery(repeated(38)); // 262
  EXPECT_EQ(query.QueryStatus, 2);
  EXPECT_EQ(query.CompiledQuery, "");
}
