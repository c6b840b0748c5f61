// The one-pass term automaton against the term tests it stands in for: every term's bit must
// say what the term test says, for overlapping terms, terms inside terms and folded letters.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/boolean_query.h"
#include "search/term_automaton.h"

using search::query;

namespace {

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return text;
}

// The terms under the letters b, c, ... as a compiled query registers them.
void UseTerms(const std::vector<std::string>& terms) {
  query = {};
  for (std::size_t i = 0; i < terms.size(); ++i)
    query.TermTable[1 + i] = terms[i];
  query.LastTermLetter = static_cast<char>('a' + terms.size());
  search::BuildTermAutomaton();
}

void ExpectAgreesOnLine(const std::vector<std::string>& terms, const std::string& line) {
  const std::uint32_t found = search::TermsIn(line);
  query.CurrentSearchLine = Lowered(line);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    EXPECT_EQ((found >> (1 + i) & 1u) != 0, search::LineTermTest(terms[i]))
        << "term \"" << terms[i] << "\" in \"" << line << "\"";
  }
  EXPECT_EQ(found & ~(((1u << terms.size()) - 1) << 1), 0u) << "bits of no term";
}

// A small alphabet makes terms overlap, repeat and hide in one another often.
std::string RandomText(std::mt19937& random, std::size_t longest) {
  static const char kLetters[] = {'a', 'b', 'A', 'B', ' ', '-', '1', '\x82', '\x90'};
  std::string text(random() % (longest + 1), ' ');
  for (char& c : text)
    c = kLetters[random() % std::size(kLetters)];
  return text;
}

} // namespace

TEST(TermAutomaton, FindsWhatEachTermTestFinds) {
  const struct {
    std::vector<std::string> terms;
    std::vector<std::string> lines;
  } cases[] = {
      {{"band", "brand", "and", "d", "brandy"}, {"brandy", "Bandana", "bad", "", "BRAND"}},
      {{"aab", "ab", "b"}, {"aaab", "abab", "aab", "a"}},
      {{"he", "she", "his", "hers"}, {"ushers", "ahishers", "sh"}},
      {{"dentist", "dentist "}, {"dentist", "dentist at 10", "Dentist"}},
      {{"caf\x82", "\x82t\x82", "x"}, {"CAF\x82", "caf\x90", "\x82t\x82t\x82"}},
      {{"", "x"}, {"", "x", "anything"}},
      {{"Capital", "apital"}, {"Capital", "capital"}}, // a term with a capital never occurs
  };
  for (const auto& c : cases) {
    UseTerms(c.terms);
    for (const std::string& line : c.lines)
      ExpectAgreesOnLine(c.terms, line);
  }

  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> terms(1 + random() % 25);
    for (std::string& term : terms)
      term = Lowered(RandomText(random, 4));
    UseTerms(terms);
    for (int n = 0; n < 10; ++n)
      ExpectAgreesOnLine(terms, RandomText(random, 50));
    if (HasFailure()) return;
  }
}

TEST(TermAutomaton, PageFindsWhatTheDayTermTestFinds) {
  std::mt19937 random(1215);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> terms(1 + random() % 6);
    for (std::string& term : terms)
      term = Lowered(RandomText(random, 3));
    UseTerms(terms);
    // Lines of text, with now and then a blank line or an end marker that ends the list.
    std::string blocks;
    for (int line = 0; line < 10; ++line) {
      std::string text = random() % 8 == 0 ? (random() % 2 ? "-1" : "") : RandomText(random, 12);
      text.resize(50, ' ');
      blocks += text;
    }
    // Now and then a short second block, read as blank-filled.
    const std::size_t second = random() % 5 == 0 ? random() % 250 : 250;
    query.SearchPage = {blocks.substr(0, 250), blocks.substr(250, second)};
    const std::uint32_t found = search::TermsInPage(query.SearchPage[0], query.SearchPage[1]);
    for (std::size_t i = 0; i < terms.size(); ++i) {
      ASSERT_EQ((found >> (1 + i) & 1u) != 0, search::DayTermTest(terms[i]))
          << "term \"" << terms[i] << "\" in \"" << query.SearchPage[0] << query.SearchPage[1]
          << "\"";
    }
  }
}
