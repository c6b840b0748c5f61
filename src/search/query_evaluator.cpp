// Evaluating the compiled query. The query is run from its pre-parsed form, made once when it
// was compiled: a line costs its term tests (or one pass of the term automaton) and a few
// steps, and allocates nothing. With a term test, a term is tested only when its step is
// reached; "and"/"or" jump past their right operand when the left one settles the value. With
// the terms already known, each set of terms is evaluated once per query and its verdict kept.
#include "search/boolean_query.h"
#include "search/query_plan.h"

namespace search {

namespace {

// Whether the plan stands for the query as it is now, made again if it was changed; false when
// the query is rejected (and then every later evaluation of it is false too).
bool PlanReady() {
  QueryState& q = query;
  if (q.QueryStatus == 2) return false;
  if (!QueryPlanCurrent()) BuildQueryPlan();
  if (!q.PlanUsable) {
    q.QueryStatus = 2;
    return false;
  }
  return true;
}

// Runs the plan; isFound(letter) says whether the term of that letter (0 to 25) occurs.
template <class IsFound> bool RunPlan(IsFound&& isFound) {
  const QueryState& q = query;
  bool value = false;
  std::size_t at = 0;
  while (at < q.PlanSteps) {
    const QueryStep& step = q.Plan[at];
    switch (step.op) {
    case QueryStep::Term:
      value = isFound(step.letter);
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

} // namespace

bool EvaluateQuery(TermTest& termTest) {
  if (!PlanReady()) return false;
  return RunPlan([&](std::uint8_t letter) { return termTest(query.TermTable[letter]); });
}

bool EvaluateQuery(std::uint32_t termsFound) {
  if (!PlanReady()) return false;
  QueryState& q = query;
  const auto run = [termsFound] {
    return RunPlan([termsFound](std::uint8_t letter) { return (termsFound >> letter & 1u) != 0; });
  };
  // Terms b onwards are bits 1 onwards; letters past the last term are never found.
  const std::size_t set = termsFound >> 1;
  if (set >= q.Verdicts.size()) return run();
  std::uint8_t& verdict = q.Verdicts[set];
  if (verdict == QueryState::kVerdictUnknown)
    verdict = run() ? QueryState::kVerdictTrue : QueryState::kVerdictFalse;
  return verdict == QueryState::kVerdictTrue;
}

} // namespace search
