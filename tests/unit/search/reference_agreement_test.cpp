// A stream of generated requests, each written out with varied spacing, case and redundant
// parentheses, checked against an expression tree evaluated directly.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "search/boolean_query.h"
#include "search/term_automaton.h"

using search::query;

namespace {

// A Term node uses term only, Not uses left, and And and Or use both children.
struct Expr {
  enum Kind { Term, Not, And, Or } kind = Term;
  std::string term;
  std::unique_ptr<Expr> left, right; // "not" uses left only
};

// Words that hide operator words inside, phrases, digits and bytes above 127.
const char* const kVocabulary[] = {
    "dentist", "doctor",   "monday",   "band", "brand",   "nothing", "notary",
    "oregon",  "andes",    "new york", "x",    "b",       "10:30",   "snot",
    "caf\x82", "\xe1\xff", "lunch",    "mum",  "or-else",
};
// The fillers include "and" and "or", so generated lines contain operator words as plain text.
const char* const kFillers[] = {"at", "with", "the", "call", "meet", " ", "  ", "a", "and", "or"};

class Generator {
public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Takes the generator's output modulo n, giving [0, n); n must be positive.
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  // A tree of about `nodes` nodes.
  std::unique_ptr<Expr> Tree(int nodes) {
    // Each branch uses its count exactly: a leaf takes one node, Not takes one plus its child's
    // nodes - 1, and a binary node gives its left side 1 to nodes - 2 and its right side the rest.
    // Two nodes can only form a Not over a leaf.
    auto e = std::make_unique<Expr>();
    if (nodes <= 1) {
      e->term = kVocabulary[Below(std::size(kVocabulary))];
    } else if (nodes == 2 || Chance(20)) {
      e->kind = Expr::Not;
      e->left = Tree(nodes - 1);
    } else {
      e->kind = Chance(50) ? Expr::And : Expr::Or;
      const int leftNodes = 1 + Below(nodes - 2);
      e->left = Tree(leftNodes);
      e->right = Tree(nodes - 1 - leftNodes);
    }
    return e;
  }

  std::string MixedCase(std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z' && Chance(15)) c -= 'a' - 'A';
    }
    return text;
  }
  // One blank when the neighbours would otherwise run together, plus 0 to 2 extra in a fifth of
  // the cases.
  std::string Blanks(bool needed) { return std::string(needed + (Chance(20) ? Below(3) : 0), ' '); }

  // "or" binds loosest, "not" tightest, and a chain splits at its first operator, so a left
  // operand of the same operator needs parentheses and a right one does not.
  std::string Write(const Expr& e) {
    std::string text;
    switch (e.kind) {
    case Expr::Term:
      text = MixedCase(e.term);
      break;
    case Expr::Not: {
      // Not binds tightest, so a binary operand must be parenthesized while a term or another not
      // need not be.
      const std::string operand =
          Operand(*e.left, e.left->kind == Expr::And || e.left->kind == Expr::Or);
      text = MixedCase("not") + Blanks(operand.front() != '(') + operand;
      break;
    }
    case Expr::And:
    case Expr::Or: {
      const int rank = e.kind == Expr::Or ? 1 : 2;
      // Under And (rank 2), a left And or Or gets parentheses (rank <= 2) and a right And does not
      // (2 < 2 fails). So (x and y) and z is written "(x and y) and z" and x and (y and z) as "x
      // and y and z".
      const std::string left = Operand(*e.left, Rank(*e.left) <= rank);
      const std::string right = Operand(*e.right, Rank(*e.right) < rank);
      text = left + Blanks(left.back() != ')') + MixedCase(e.kind == Expr::Or ? "or" : "and") +
             Blanks(right.front() != '(') + right;
      break;
    }
    }
    return text;
  }

  std::string Line() {
    std::string line;
    for (int parts = Below(6); parts > 0; --parts) {
      line += Chance(50) ? kVocabulary[Below(std::size(kVocabulary))]
                         : kFillers[Below(std::size(kFillers))];
      if (Chance(70)) line += ' ';
    }
    line = MixedCase(line);
    // Pads every line to 50 characters; resize also cuts a longer one.
    line.resize(50, ' ');
    return line;
  }

private:
  static int Rank(const Expr& e) { return e.kind == Expr::Or ? 1 : e.kind == Expr::And ? 2 : 3; }
  std::string Operand(const Expr& e, bool needsParentheses) {
    std::string text = Write(e);
    // One operand in ten gets redundant parentheses, with blanks inside that are never required.
    if (needsParentheses || Chance(10)) text = "(" + Blanks(false) + text + Blanks(false) + ")";
    return text;
  }

  std::mt19937 random_;
};

int Nodes(const Expr& e) {
  return 1 + (e.left ? Nodes(*e.left) : 0) + (e.right ? Nodes(*e.right) : 0);
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return text;
}

// Matches a term as a substring of the lowered line, so "snot" satisfies "not" inside a word.
// Bytes above 127 are left as they are by Lowered.
bool Holds(const Expr& e, const std::string& line) {
  switch (e.kind) {
  case Expr::Term:
    return Lowered(line).find(e.term) != std::string::npos;
  case Expr::Not:
    return !Holds(*e.left, line);
  case Expr::And:
    return Holds(*e.left, line) && Holds(*e.right, line);
  case Expr::Or:
    return Holds(*e.left, line) || Holds(*e.right, line);
  }
  return false;
}

// The compiled form the tree must get, its terms lettered in order of first appearance.
std::string Compiled(const Expr& e, std::vector<std::string>& terms) {
  switch (e.kind) {
  case Expr::Term: {
    std::size_t i = 0;
    while (i < terms.size() && terms[i] != e.term)
      ++i;
    if (i == terms.size()) terms.push_back(e.term);
    return std::string(" ") + static_cast<char>('b' + i) + " ";
  }
  case Expr::Not:
    return "(not " + Compiled(*e.left, terms) + ")";
  case Expr::And: {
    const std::string left = Compiled(*e.left, terms);
    return "(" + left + "and" + Compiled(*e.right, terms) + ")";
  }
  case Expr::Or: {
    const std::string left = Compiled(*e.left, terms);
    return "(" + left + "or" + Compiled(*e.right, terms) + ")";
  }
  }
  return {};
}

} // namespace

TEST(EvaluateQuery, AgreesWithADirectEvaluationOfTheExpression) {
  Generator generate(20240611);
  int accepted = 0;
  int matches = 0;
  for (int round = 0; round < 3000; ++round) {
    // Trees of 1 to 28 nodes, so some go past the 24-node limit.
    const std::unique_ptr<Expr> tree = generate.Tree(1 + generate.Below(28));
    std::string request = generate.Write(*tree);
    // Redundant outer parentheses and surrounding blanks must not change the compiled form.
    if (generate.Chance(10)) request = "(" + request + ")";
    request = generate.Blanks(false) + request + generate.Blanks(false);
    SCOPED_TRACE("request: \"" + request + "\"");

    std::vector<std::string> terms;
    const std::string compiled = Compiled(*tree, terms);
    query = {};
    search::CompileQuery(request);
    // Above 24 nodes the request must compile to status 2, and evaluating it must match no line.
    if (Nodes(*tree) > 24) {
      ASSERT_EQ(query.QueryStatus, 2);
      query.CurrentSearchLine = Lowered(generate.Line());
      ASSERT_FALSE(search::EvaluateQuery(search::LineTermTest));
      continue;
    }
    ASSERT_EQ(query.QueryStatus, 0);
    ASSERT_EQ(query.CompiledQuery, compiled);
    // LastTermLetter is the last letter used: 'b' + count - 1, which is 'a' + count.
    ASSERT_EQ(query.LastTermLetter, 'a' + static_cast<int>(terms.size()));
    for (std::size_t i = 0; i < terms.size(); ++i)
      ASSERT_EQ(query.TermTable[1 + i], terms[i]);
    ++accepted;

    for (int n = 0; n < 20; ++n) {
      const std::string line = generate.Line();
      // LineTermTest is given the lowered line, while the expected result comes from the line as
      // written, because Holds lowers the line itself.
      query.CurrentSearchLine = Lowered(line);
      const bool expected = Holds(*tree, line);
      ASSERT_EQ(search::EvaluateQuery(search::LineTermTest), expected)
          << "line: \"" << line << "\"";
      // The one pass over the line as typed, finding every term at once.
      ASSERT_EQ(search::EvaluateQuery(search::TermsIn(line)), expected)
          << "line, one pass: \"" << line << "\"";
      matches += expected;
    }
  }
  // The stream must exercise both outcomes, not only one.
  EXPECT_GT(accepted, 2000);
  EXPECT_GT(matches, 5000);
  // With 20 lines per accepted request, matches and misses must each number more than 5000.
  EXPECT_LT(matches, accepted * 20 - 5000);
}
