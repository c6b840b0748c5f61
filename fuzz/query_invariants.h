// What must hold for any request and any text under test, whatever their bytes. Shared by the
// fuzz target and the unit test that replays its inputs.
//
// Input: the request, then after the first newline the text under test (its first 50 bytes are
// the line, its first 500 the day page).
#pragma once

#include <string>
#include <string_view>

#include "search/boolean_query.h"

namespace fuzzing {

inline bool AlwaysFound(std::string_view) { return true; }
inline bool NeverFound(std::string_view) { return false; }

// "" when every invariant holds, else what broke.
inline std::string QueryInvariantViolation(std::string_view input) {
  using namespace search;
  const std::size_t newline = input.find('\n');
  const std::string_view request = input.substr(0, newline);
  const std::string_view text =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  query = {};
  CompileQuery(request);
  std::string line(text.substr(0, 50));
  for (char& c : line) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  line.resize(50, ' ');
  query.CurrentSearchLine = line;
  query.SearchPage = {std::string(text.substr(0, 250)),
                      std::string(text.substr(std::min<std::size_t>(250, text.size()), 250))};

  if (query.QueryStatus == 2) {
    if (!query.CompiledQuery.empty()) return "rejected, yet a compiled query is left";
    if (query.LastTermLetter != 'a') return "rejected, yet terms are left registered";
    if (EvaluateQuery(LineTermTest) || EvaluateQuery(DayTermTest) || EvaluateQuery(AlwaysFound)) {
      return "a rejected query matched";
    }
    return "";
  }
  if (query.QueryStatus != 0) return "status after compiling is neither 0 nor 2";

  const std::string compiled = query.CompiledQuery;
  const char last = query.LastTermLetter;
  const bool andOnly = query.AndOnly;
  const bool noNot = query.NoNot;
  if (compiled.size() > 255) return "compiled query longer than 255 characters";
  if (last < 'b' || last > 'z') return "accepted with no term letter in b..z";
  if (andOnly && !noNot) return "AndOnly without NoNot";

  // The compiled form is parentheses, blanks, operator words and the term letters, every
  // letter from b to LastTermLetter used.
  std::string seen(26, '-');
  for (std::size_t at = 0; at < compiled.size();) {
    const char c = compiled[at];
    if (c == ' ' || c == '(' || c == ')') {
      ++at;
      continue;
    }
    const std::size_t end = compiled.find_first_of(" ()", at);
    const std::string_view word = std::string_view(compiled).substr(at, end - at);
    if (word.size() == 1 && word[0] >= 'b' && word[0] <= last) {
      seen[word[0] - 'a'] = word[0];
    } else if (word != "and" && word != "or" && word != "not") {
      return "compiled query holds \"" + std::string(word) + "\"";
    }
    at = end == std::string::npos ? compiled.size() : end;
  }
  for (char letter = 'b'; letter <= last; ++letter) {
    if (seen[letter - 'a'] != letter) return std::string("letter ") + letter + " unused";
    const std::string& term = query.TermTable[letter - 'a'];
    if (term.empty() || term.front() == ' ' || term.back() == ' ') return "term not trimmed";
    if (term.find_first_of("()ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
      return "term \"" + term + "\" holds a parenthesis or a capital";
    }
    for (char other = 'b'; other < letter; ++other) {
      if (query.TermTable[other - 'a'] == term) return "one term under two letters";
    }
  }

  const bool onLine = EvaluateQuery(LineTermTest);
  if (EvaluateQuery(LineTermTest) != onLine) return "a second evaluation differs";
  EvaluateQuery(DayTermTest);
  if (query.QueryStatus != 0 || query.CompiledQuery != compiled) {
    return "evaluation changed the compiled query";
  }
  if (noNot && (!EvaluateQuery(AlwaysFound) || EvaluateQuery(NeverFound))) {
    return "an expression without \"not\" is not monotonic";
  }

  CompileQuery(compiled);
  if (query.QueryStatus != 0 || query.CompiledQuery != compiled) {
    return "the compiled query does not compile to itself";
  }
  if (query.LastTermLetter != last || query.AndOnly != andOnly || query.NoNot != noNot) {
    return "the compiled query has another shape when compiled again";
  }
  return "";
}

} // namespace fuzzing
