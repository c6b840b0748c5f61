// The term automaton: a trie of the terms whose failure links are followed once, when it is
// made, into a full table of next states, so a byte of the line costs one table step.
#include "search/term_automaton.h"

#include <array>
#include <cstring>
#include <string>

#include "state/query_state.h"

namespace search {
namespace {

constexpr std::size_t kLineWidth = 50;
constexpr std::size_t kLinesPerBlock = 5;

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// An entry slot that ends the list: all blanks, or the end marker "-1" and 48 blanks.
bool EndsEntryList(std::string_view line) {
  const std::size_t rest = line.starts_with("-1") ? 2 : 0;
  return line.find_first_not_of(' ', rest) == std::string_view::npos;
}

} // namespace

void BuildTermAutomaton() {
  QueryState& q = query;
  TermAutomaton& a = q.Terms;
  a = {};
  // A term with a capital never occurs in a folded line; it stays out of the automaton.
  std::array<bool, 26> usable{};
  for (int letter = 1; letter <= q.LastTermLetter - 'a'; ++letter) {
    const std::string& term = q.TermTable[static_cast<std::size_t>(letter)];
    usable[static_cast<std::size_t>(letter)] =
        term.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (!usable[static_cast<std::size_t>(letter)]) continue;
    if (term.empty()) a.empty |= 1u << letter;
    for (const char c : term) {
      std::uint8_t& cls = a.byteClass[static_cast<unsigned char>(c)];
      if (cls == 0) cls = static_cast<std::uint8_t>(a.classes++);
    }
    a.blankInTerms |= term.find(' ') != std::string::npos;
  }
  for (char c = 'A'; c <= 'Z'; ++c)
    a.byteClass[static_cast<unsigned char>(c)] = a.byteClass[static_cast<unsigned char>(Folded(c))];

  // The trie; 0 in next means no edge yet (state 0, the root, is never an edge's end).
  const std::size_t width = a.classes;
  std::vector<std::uint32_t> found(1, 0);
  a.next.assign(width, 0);
  for (int letter = 1; letter <= q.LastTermLetter - 'a'; ++letter) {
    if (!usable[static_cast<std::size_t>(letter)]) continue;
    std::size_t state = 0;
    for (const char c : q.TermTable[static_cast<std::size_t>(letter)]) {
      const std::size_t edge = state * width + a.byteClass[static_cast<unsigned char>(c)];
      if (a.next[edge] == 0) {
        a.next[edge] = static_cast<std::uint16_t>(found.size());
        found.push_back(0);
        a.next.resize(a.next.size() + width, 0);
      }
      state = a.next[edge];
    }
    found[state] |= 1u << letter;
  }

  // Breadth first: a state's missing edges go where its failure state's edges go, and it holds
  // the terms its failure state holds.
  std::vector<std::uint16_t> failure(found.size(), 0);
  std::vector<std::uint16_t> queue;
  for (std::size_t cls = 0; cls < width; ++cls)
    if (a.next[cls] != 0) queue.push_back(a.next[cls]);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint16_t state = queue[head];
    found[state] |= found[failure[state]];
    for (std::size_t cls = 0; cls < width; ++cls) {
      std::uint16_t& edge = a.next[state * width + cls];
      const std::uint16_t fallback = a.next[failure[state] * width + cls];
      if (edge == 0) {
        edge = fallback;
      } else {
        failure[edge] = fallback;
        queue.push_back(edge);
      }
    }
  }

  // Every state as the offset of its row, so that a step costs no multiplication; at most 256
  // states of at most 256 classes, so the last row begins below 65,536. The terms found are
  // kept at the row's offset.
  for (std::uint16_t& edge : a.next)
    edge = static_cast<std::uint16_t>(edge * width);
  a.found.assign(a.next.size(), 0);
  for (std::size_t state = 0; state < found.size(); ++state)
    a.found[state * width] = found[state];
}

std::uint32_t TermsIn(std::string_view text) {
  const TermAutomaton& a = query.Terms;
  // Without a blank in any term, the blanks that fill a line out to its width find nothing.
  if (!a.blankInTerms) {
    // Eight blanks at a time, then one at a time.
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
    for (std::uint64_t tail; text.size() >= sizeof tail; text.remove_suffix(sizeof tail)) {
      std::memcpy(&tail, text.data() + text.size() - sizeof tail, sizeof tail);
      if (tail != kEightBlanks) break;
    }
    while (!text.empty() && text.back() == ' ')
      text.remove_suffix(1);
  }
  const std::uint8_t* const classOf = a.byteClass.data();
  const std::uint16_t* const next = a.next.data();
  const std::uint32_t* const found = a.found.data();
  std::uint32_t terms = a.empty;
  // A state is the offset of its row in next; found is by row offset too.
  std::size_t row = 0;
  for (const char c : text) {
    row = next[row + classOf[static_cast<unsigned char>(c)]];
    terms |= found[row];
  }
  return terms;
}

std::uint32_t TermsInPage(std::string_view first, std::string_view second) {
  std::uint32_t terms = 0;
  std::array<char, kLineWidth> blankFilled;
  for (const std::string_view block : {first, second}) {
    for (std::size_t start = 0; start < kLinesPerBlock * kLineWidth; start += kLineWidth) {
      std::string_view line = start < block.size() ? block.substr(start, kLineWidth) : "";
      if (line.size() < kLineWidth) {
        blankFilled.fill(' ');
        line.copy(blankFilled.data(), line.size());
        line = {blankFilled.data(), kLineWidth};
      }
      if (EndsEntryList(line)) return terms;
      terms |= TermsIn(line);
    }
  }
  return terms;
}

} // namespace search
