// State of the Boolean search expression: the compiled query of the last search and the text
// its terms are tested against. One query at a time, kept for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace search {

// One step of the pre-parsed query: the compiled text turned into a short program that
// evaluates with "and"/"or" short-circuits and without reading the text again.
struct QueryStep {
  enum Op : std::uint8_t { Term, JumpIfFalse, JumpIfTrue, Not };
  Op op = Term;
  std::uint8_t letter = 0;  // Term: the term's letter
  std::uint16_t target = 0; // jumps: the step to go on from
};
inline constexpr std::size_t kMaxQuerySteps = 256;

// Every term of the query as one automaton over the bytes of a line, so that one pass finds
// all the terms a line holds. Bytes no term holds share class 0; a capital letter has the
// class of its small letter, so the line needs no lower-casing first.
struct TermAutomaton {
  std::array<std::uint8_t, 256> byteClass{};
  std::size_t classes = 1;
  // A state is the offset of its row in next: next[state + class] is the state after a byte
  // of that class, found[state] the terms (bit letter - 'a') that end there.
  std::vector<std::uint16_t> next;
  std::vector<std::uint32_t> found;
  std::uint32_t empty = 0;   // empty terms, which every line holds
  bool blankInTerms = false; // a term holds a blank: trailing blanks of a line count
};

struct QueryState {
  std::array<std::string, 26> TermTable; // [letter - 'a'] for b..z: the distinct terms
  char LastTermLetter = 'a';             // letter of the last registered term; 'a' = none
  std::string CompiledQuery; // fully parenthesised, each term as " letter "; empty if rejected
  // 100 nothing compiled yet, 0 ready, 2 rejected or unusable; the search driver sets 1 (no
  // index), 3 (the request "all"), 5 (and-only with a topic) and 6 (or of topics only).
  int QueryStatus = 100;
  int NodeCount = 0;             // operators and terms handled in the current compilation pass
  int NodeLimit = 24;            // the most nodes a request may hold
  bool AndOnly = true;           // the expression holds neither "or" nor "not"
  bool NoNot = true;             // the expression holds no "not"
  int CompilePass = 0;           // 0 while registering terms, 1 while checking the compiled form
  std::string CurrentSearchLine; // the line under test, lower-cased (LineTermTest)
  std::array<std::string, 2> SearchPage; // the day under test: its two 250-character blocks
  // The pre-parsed form of CompiledQuery, made once per compilation; PlanText and
  // PlanLastLetter say what it was made from, so a changed query is parsed again.
  std::array<QueryStep, kMaxQuerySteps> Plan{};
  std::size_t PlanSteps = 0;
  bool PlanUsable = false;
  std::string PlanText;
  char PlanLastLetter = 0;
  TermAutomaton Terms; // made with the plan, from the terms it names
  // The plan's verdict on each set of terms found (bit letter - 'b'), kept as it is first
  // worked out; made with the plan for a query of at most kMaxKeptVerdictTerms terms, empty
  // otherwise.
  static constexpr int kMaxKeptVerdictTerms = 16;
  enum : std::uint8_t { kVerdictUnknown, kVerdictFalse, kVerdictTrue };
  std::vector<std::uint8_t> Verdicts;
};
inline QueryState query;

} // namespace search
