/*
 * Prepares a search rule from a request and lists the slots of a day record it matches, through
 * the Boolean query compiler and day walker the search screen uses.
 */
#include "cli/entry_match.h"

#include "console/text_routines.h"
#include "search/boolean_query.h"
#include "search/day_matcher.h"
#include "store/record_layout.h"

namespace cli {

bool PrepareSearch(std::string request, SearchMode mode, SearchRule& rule) {
  console::TrimLower(request);
  rule = SearchRule{};
  rule.mode = mode;
  if (mode == SearchMode::Plain) {
    rule.plainText = request;
    return true;
  }
  search::CompileQuery(request);
  if (search::query.QueryStatus == 2) return false;
  // "all" is tested only after the request compiles, so it still goes through the query rules.
  if (request == "all") {
    rule.everyLine = true;
  } else if (search::query.LastTermLetter == 'b' && search::query.NoNot) {
    rule.mode = SearchMode::Plain;
    rule.plainText = search::query.TermTable['b' - 'a'];
  }
  return true;
}

std::vector<int> MatchingSlots(std::string_view record, const SearchRule& rule) {
  std::vector<int> slots;
  if (record.size() < static_cast<std::size_t>(store::kRecordSize)) return slots;
  search::DayScratch scratch;
  const search::MatchRule match{static_cast<int>(rule.mode), rule.everyLine, rule.plainText};
  search::WalkDay(
      record, match, scratch, [](int) { return true; },
      [&](int block, int position) {
        // Slots come five per block: block 1, position 2 is slot 8.
        slots.push_back(block * 5 + position + 1);
        return true;
      });
  return slots;
}

} // namespace cli
