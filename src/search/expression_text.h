// Reading one node of an expression text: shared by the compiler and the evaluator, both of
// which work on views into the text and never copy it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace search {

enum NodeKind : std::uint8_t {
  NodeNot = 1,
  NodeOr = 2,
  NodeAnd = 3,
  NodeTerm = 4,
  NodeMalformed = 5
};

struct OperatorEntry {
  std::string_view word;
  NodeKind kind;
};
// Scanned in this order, so "or" binds loosest and "not" tightest.
inline constexpr std::array<OperatorEntry, 3> OperatorTable{
    {{"or", NodeOr}, {"and", NodeAnd}, {"not", NodeNot}}};

// Narrows text to the node it holds: blanks trimmed, enclosing parentheses removed. False (and
// text empty) when the text is empty, unbalanced or "()".
bool NormaliseNode(std::string_view& text);

struct NodeParts {
  NodeKind kind = NodeMalformed;
  std::string_view left;  // "and", "or": the left operand; a term: its text
  std::string_view right; // "and", "or": the right operand; "not": its operand
};
// Splits a normalised text at its loosest operator outside parentheses.
NodeParts SplitNode(std::string_view text);

} // namespace search
