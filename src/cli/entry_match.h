// Which entries of a day record a search lists: the rules of the full-screen search, without
// its screen, so the command line finds exactly the hits the search screen shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class SearchMode { Plain = 0, Line = 1, Fuzzy = 2 };

// A search as prepared once from its request.
struct SearchRule {
  SearchMode mode = SearchMode::Line;
  bool everyLine = false; // the request "all" in a Boolean mode
  std::string plainText;  // what a plain search looks for, lower-cased
};

// Trims and lower-cases the request. In a Boolean mode it is compiled into the search's query
// (false when the Boolean rules reject it); "all" lists every line, and a query of one term
// without "not" runs as a plain search for that term.
bool PrepareSearch(std::string request, SearchMode mode, SearchRule& rule);

// The entry slots (1 to 10) of a 580-byte day record that the search lists, in order. A block
// that begins with the end marker holds nothing, blank slots are skipped, and in the fuzzy mode
// the whole day's lines answer the query together.
std::vector<int> MatchingSlots(std::string_view record, const SearchRule& rule);

} // namespace cli
