// Boolean search requests: "and", "or", "not" and parentheses over search terms, compiled once
// per search and evaluated once per line or day page.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/query_state.h"

namespace search {

// A term test says whether the term occurs in the text under test.
using TermTest = bool(std::string_view term);

// Compiles a request of up to 255 characters (a longer one is rejected). Afterwards
// query.QueryStatus is 0 and CompiledQuery, TermTable, LastTermLetter, AndOnly and NoNot
// describe the expression, or it is 2 and CompiledQuery is empty.
void CompileQuery(std::string_view request);

// The compiled query against the text under test; false when the query was rejected.
bool EvaluateQuery(TermTest& termTest);
// The same for text whose terms are already known: termsFound has bit letter - 'a' set for
// each term the text holds (see TermsIn).
bool EvaluateQuery(std::uint32_t termsFound);

// The term occurs in CurrentSearchLine.
bool LineTermTest(std::string_view term);
// The term occurs in a line of SearchPage before its first blank or end-marker line.
bool DayTermTest(std::string_view term);

} // namespace search
