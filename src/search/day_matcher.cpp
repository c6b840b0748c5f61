/*
 * Decides in two steps whether a day's lines match a search. BlockMatches tests one text block of
 * the record and leaves in DayScratch what LineMatches then needs for each slot of that block, so
 * a block's test must come before the tests of its lines. A plain search lowers the block once and
 * searches it for a substring. A line Boolean search evaluates the query per slot, and a fuzzy
 * search evaluates it once per day.
 */
#include "search/day_matcher.h"

#include <algorithm>

#include "search/boolean_query.h"
#include "search/term_automaton.h"

namespace search {
namespace {

void LowerInto(std::string_view text, std::array<char, store::kBlockWidth>& out) {
  std::transform(text.begin(), text.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  });
}

} // namespace

bool BlockMatches(std::string_view record, int block, const MatchRule& rule, DayScratch& scratch) {
  const std::string_view text = RecordBlock(record, block);
  switch (rule.mode) {
  case 0:
    LowerInto(text, scratch.lowered);
    // A prefilter: a line holding the text puts it in its block.
    return std::string_view(scratch.lowered.data(), store::kBlockWidth).find(rule.plainText) !=
           std::string_view::npos;
  case 1:
    // The term automaton folds the letters as it reads.
    scratch.block = text;
    return true;
  default:
    if (block == 0) {
      // Block 0 evaluates the query over both blocks together, and block 1 reuses that answer.
      scratch.dayMatches = rule.everyLine || EvaluateQuery(TermsInPage(RecordBlock(record, 0),
                                                                       RecordBlock(record, 1)));
    }
    return scratch.dayMatches;
  }
}

bool LineMatches(int position, const MatchRule& rule, DayScratch& scratch) {
  const std::size_t start = static_cast<std::size_t>(position) * store::kSlotWidth;
  switch (rule.mode) {
  case 0:
    return std::string_view(scratch.lowered.data() + start, store::kSlotWidth)
               .find(rule.plainText) != std::string_view::npos;
  case 1:
    return rule.everyLine || EvaluateQuery(TermsIn(scratch.block.substr(start, store::kSlotWidth)));
  default:
    return scratch.dayMatches;
  }
}

} // namespace search
