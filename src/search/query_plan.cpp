/*
 * Turns the compiled query text into a flat step program in query.Plan, and records the text and
 * last term letter it was made from, so QueryPlanCurrent can tell when the plan is stale.
 * PlanWriter walks the nodes with NormaliseNode and SplitNode, emitting each operand's steps
 * before the step that uses them. BuildQueryPlan also resets the kept verdicts and rebuilds the
 * term automaton.
 */
#include "search/query_plan.h"

#include "search/expression_text.h"
#include "search/term_automaton.h"
#include "state/query_state.h"

namespace search {
namespace {

class PlanWriter {
public:
  explicit PlanWriter(QueryState& q) : q_(q) {}

  // Emits the steps of one node; false when the text is no compiled query.
  bool Node(std::string_view text) {
    if (!NormaliseNode(text)) return false;
    const NodeParts parts = SplitNode(text);
    switch (parts.kind) {
    case NodeOr:
    case NodeAnd: {
      if (!Node(parts.left)) return false;
      const std::size_t jump = steps_;
      if (!Emit(parts.kind == NodeOr ? QueryStep::JumpIfTrue : QueryStep::JumpIfFalse))
        return false;
      if (!Node(parts.right)) return false;
      // The jump is patched to the step just past the right operand, so a settling left value
      // skips it; "(b and c)" gives Term 1, JumpIfFalse to 3, Term 2.
      q_.Plan[jump].target = static_cast<std::uint16_t>(steps_);
      return true;
    }
    case NodeNot:
      return Node(parts.right) && Emit(QueryStep::Not);
    case NodeTerm: {
      const char letter = parts.left.size() == 1 ? parts.left.front() : '\0';
      // Only registered letters pass; each is stored as 1 to 25, its bit in a set of found terms.
      if (letter < 'b' || letter > q_.LastTermLetter) return false;
      if (!Emit(QueryStep::Term)) return false;
      q_.Plan[steps_ - 1].letter = static_cast<std::uint8_t>(letter - 'a');
      return true;
    }
    default:
      return false;
    }
  }

  std::size_t Steps() const { return steps_; }

private:
  bool Emit(QueryStep::Op op) {
    // A full Plan rejects the query.
    if (steps_ == q_.Plan.size()) return false;
    q_.Plan[steps_++] = {op, 0, 0};
    return true;
  }

  QueryState& q_;
  std::size_t steps_ = 0;
};

} // namespace

void BuildQueryPlan() {
  QueryState& q = query;
  PlanWriter writer(q);
  q.PlanUsable = writer.Node(q.CompiledQuery);
  q.PlanSteps = q.PlanUsable ? writer.Steps() : 0;
  q.PlanText = q.CompiledQuery;
  q.PlanLastLetter = q.LastTermLetter;
  const int terms = q.LastTermLetter - 'a';
  // One verdict slot per set of terms: with 3 terms (last letter 'd') there are 8; past the kept
  // maximum there are none.
  q.Verdicts.assign(terms <= QueryState::kMaxKeptVerdictTerms ? std::size_t{1} << terms : 0,
                    QueryState::kVerdictUnknown);
  BuildTermAutomaton();
}

bool QueryPlanCurrent() {
  const QueryState& q = query;
  return q.PlanLastLetter == q.LastTermLetter && q.PlanText == q.CompiledQuery;
}

} // namespace search
