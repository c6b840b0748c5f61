// Evaluating the compiled query. The query is run from its pre-parsed form, made once when it
// was compiled: a line costs its term tests and a few steps, and allocates nothing. A term is
// tested only when its step is reached; "and"/"or" jump past their right operand when the left
// one settles the value.
#include "search/boolean_query.h"
#include "search/query_plan.h"

namespace search {

bool EvaluateQuery(TermTest& termTest) {
  QueryState& q = query;
  if (q.QueryStatus == 2) return false;
  if (!QueryPlanCurrent()) BuildQueryPlan();
  if (!q.PlanUsable) {
    // Every later evaluation of this query is false too.
    q.QueryStatus = 2;
    return false;
  }
  bool value = false;
  std::size_t at = 0;
  while (at < q.PlanSteps) {
    const QueryStep& step = q.Plan[at];
    switch (step.op) {
    case QueryStep::Term:
      value = termTest(q.TermTable[step.letter]);
      ++at;
      break;
    case QueryStep::JumpIfFalse:
      at = value ? at + 1 : step.target;
      break;
    case QueryStep::JumpIfTrue:
      at = value ? step.target : at + 1;
      break;
    case QueryStep::Not:
      value = !value;
      ++at;
      break;
    }
  }
  return value;
}

} // namespace search
