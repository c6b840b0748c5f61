// All the terms of the compiled query found in one pass over a line: an automaton over the
// terms (each state knowing every term that ends there), made once per query.
#pragma once

#include <cstdint>
#include <string_view>

namespace search {

// Makes query.Terms from the terms b to query.LastTermLetter of query.TermTable.
void BuildTermAutomaton();

// The terms (bit letter - 'a') that occur in text. Capitals A to Z read as small letters, as
// the searches fold them; other bytes compare as they are.
std::uint32_t TermsIn(std::string_view text);

// The terms that occur in a line of a day page (its two 250-byte blocks, a short block read as
// blank-filled) before the first blank or end-marker line.
std::uint32_t TermsInPage(std::string_view first, std::string_view second);

} // namespace search
