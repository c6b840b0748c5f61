// Evaluating the compiled query. The compiled text is read node by node through views into it,
// so an evaluation allocates nothing; a term's text is fetched only when its node is reached,
// and "and"/"or" look at their right operand only when the left one leaves the value open.
#include "search/boolean_query.h"
#include "search/expression_text.h"

namespace search {
namespace {

// Evaluates one node; sets `malformed` when the text is not a compiled query.
bool EvaluateNode(std::string_view text, TermTest& termTest, bool& malformed) {
  if (!NormaliseNode(text)) {
    malformed = true;
    return false;
  }
  const NodeParts parts = SplitNode(text);
  switch (parts.kind) {
  case NodeOr:
    return EvaluateNode(parts.left, termTest, malformed) ||
           EvaluateNode(parts.right, termTest, malformed);
  case NodeAnd:
    return EvaluateNode(parts.left, termTest, malformed) &&
           EvaluateNode(parts.right, termTest, malformed);
  case NodeNot:
    return !EvaluateNode(parts.right, termTest, malformed);
  case NodeTerm: {
    const char letter = parts.left.size() == 1 ? parts.left.front() : '\0';
    if (letter < 'b' || letter > query.LastTermLetter) break;
    return termTest(query.TermTable[letter - 'a']);
  }
  default:
    break;
  }
  malformed = true;
  return false;
}

} // namespace

bool EvaluateQuery(TermTest& termTest) {
  if (query.QueryStatus == 2) return false;
  bool malformed = false;
  const bool value = EvaluateNode(query.CompiledQuery, termTest, malformed);
  if (malformed) {
    // Every later evaluation of this query is false too.
    query.QueryStatus = 2;
    return false;
  }
  return value;
}

} // namespace search
