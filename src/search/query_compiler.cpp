// Compiling a request: every node is normalised and split, terms are registered under the
// letters b to z, and the node is rebuilt fully parenthesised. A second pass compiles the
// result again to prove it well formed.
#include <string>

#include "search/boolean_query.h"
#include "search/expression_text.h"
#include "search/query_plan.h"

namespace search {
namespace {

constexpr std::size_t kMaxText = 255;

// The letter of a term, registering it if it is new; 0 when all 25 letters are taken.
char RegisterTerm(std::string_view term) {
  QueryState& q = query;
  for (char letter = 'b'; letter <= q.LastTermLetter; ++letter) {
    if (q.TermTable[letter - 'a'] == term) return letter;
  }
  if (q.LastTermLetter == 'z') return 0;
  ++q.LastTermLetter;
  q.TermTable[q.LastTermLetter - 'a'] = term;
  return q.LastTermLetter;
}

// Compiles one node into its rebuilt form; false rejects the whole request.
bool CompileNode(std::string_view text, std::string& rebuilt) {
  QueryState& q = query;
  if (++q.NodeCount > q.NodeLimit) return false;
  if (!NormaliseNode(text)) return false;
  const NodeParts parts = SplitNode(text);
  switch (parts.kind) {
  case NodeOr:
  case NodeAnd: {
    if (parts.kind == NodeOr) q.AndOnly = false;
    std::string left;
    std::string right;
    if (!CompileNode(parts.left, left) || !CompileNode(parts.right, right)) return false;
    const std::string_view word = parts.kind == NodeOr ? "or" : "and";
    if (left.size() + right.size() + word.size() + 2 > kMaxText) return false;
    rebuilt = "(" + left;
    rebuilt += word;
    rebuilt += right;
    rebuilt += ")";
    return true;
  }
  case NodeNot: {
    q.AndOnly = false;
    q.NoNot = false;
    std::string operand;
    if (!CompileNode(parts.right, operand)) return false;
    if (operand.size() + 6 > kMaxText) return false;
    rebuilt = "(not " + operand + ")";
    return true;
  }
  case NodeTerm: {
    char letter = 0;
    if (q.CompilePass == 0) {
      letter = RegisterTerm(parts.left);
    } else if (parts.left.size() == 1) {
      letter = parts.left.front();
    }
    if (letter == 0) return false;
    rebuilt = {' ', letter, ' '};
    return true;
  }
  default:
    return false;
  }
}

} // namespace

void CompileQuery(std::string_view request) {
  QueryState& q = query;
  q.AndOnly = true;
  q.NoNot = true;
  q.LastTermLetter = 'a';
  q.NodeCount = 0;
  q.CompilePass = 0;
  q.QueryStatus = 1;

  // Folding the whole request once is the same as folding every node on its own.
  std::string text(request);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  std::string rebuilt;
  bool accepted = text.size() <= kMaxText && CompileNode(text, rebuilt);

  if (accepted) {
    q.NodeCount = 0;
    q.CompilePass = 1;
    std::string again;
    accepted = CompileNode(rebuilt, again);
  }
  if (accepted) {
    q.CompiledQuery = std::move(rebuilt);
    q.QueryStatus = 0;
  } else {
    q.LastTermLetter = 'a';
    q.CompiledQuery.clear();
    q.QueryStatus = 2;
  }
  BuildQueryPlan();
}

} // namespace search
