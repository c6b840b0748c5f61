// Turning the compiled query text into the step program the evaluator runs.
#pragma once

namespace search {

// Parses query.CompiledQuery against the registered terms into query.Plan, and makes the term
// automaton of those terms; PlanUsable is false when the text is not a well-formed compiled
// query.
void BuildQueryPlan();

// Whether the plan was made from the query as it stands.
bool QueryPlanCurrent();

} // namespace search
