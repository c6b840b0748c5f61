#include "search/expression_text.h"

namespace search {
namespace {

bool IsDelimiter(char c) { return c == ' ' || c == '(' || c == ')'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether the parenthesis at the start of a balanced text is closed by its last character.
bool ClosesAtEnd(std::string_view text) {
  long depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    if (depth == 0) return i + 1 == text.size();
  }
  return false;
}

bool WordAt(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Folded(text[at + i]) != word[i]) return false;
  }
  return true;
}

} // namespace

bool NormaliseNode(std::string_view& text) {
  if (text.empty()) return false;
  // The balance scan also finds where the first parenthesis closes, which settles the first
  // (and usually only) layer of enclosing parentheses without another scan.
  long depth = 0;
  std::size_t firstClose = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') {
      if (--depth < 0) break;
      if (depth == 0 && firstClose == std::string_view::npos) firstClose = i;
    }
  }
  if (depth != 0) {
    text = {};
    return false;
  }
  const char* const start = text.data();
  for (;;) {
    text = TrimBlanks(text);
    if (text == "()") {
      text = {};
      return false;
    }
    if (text.size() <= 1) return text.size() == 1;
    if (text.front() != '(') return true;
    const bool enclosed = firstClose != std::string_view::npos ? start + firstClose == &text.back()
                                                               : ClosesAtEnd(text);
    if (!enclosed) return true;
    firstClose = std::string_view::npos;
    text = text.substr(1, text.size() - 2);
  }
}

NodeParts SplitNode(std::string_view text) {
  const std::size_t n = text.size();
  for (const OperatorEntry& op : OperatorTable) {
    const std::size_t len = op.word.size();
    long depth = 0;
    for (std::size_t at = 0; at < n; ++at) {
      if (text[at] == '(') ++depth;
      if (text[at] == ')') --depth;
      if (depth != 0 || !WordAt(text, at, op.word)) continue;
      const bool atStart = at == 0;
      const bool atEnd = at + len == n;
      const bool delimiterBefore = !atStart && IsDelimiter(text[at - 1]);
      const bool delimiterAfter = !atEnd && IsDelimiter(text[at + len]);
      if (atStart && atEnd) return {};
      if (atEnd && delimiterBefore) return {};
      if (op.kind == NodeNot) {
        if (atStart && delimiterAfter) return {NodeNot, {}, text.substr(len)};
      } else {
        if (atStart && delimiterAfter) return {};
        if (delimiterBefore && delimiterAfter) {
          return {op.kind, text.substr(0, at), text.substr(at + len)};
        }
      }
      // Part of a longer word ("band", "nothing", "oregon"): scan on.
    }
  }
  // "not" inside a term is an operator out of place, not a word of the term.
  for (const char c : text) {
    if (c == '(' || c == ')') return {};
  }
  for (std::size_t at = 1; at + 3 < n; ++at) {
    if (text[at - 1] == ' ' && WordAt(text, at, "not") && text[at + 3] == ' ') return {};
  }
  return {NodeTerm, text, {}};
}

} // namespace search
