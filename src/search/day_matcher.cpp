#include "search/day_matcher.h"

#include <algorithm>

#include "search/boolean_query.h"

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
    LowerInto(text, scratch.lowered);
    return true;
  default:
    if (block == 0) {
      scratch.dayMatches = rule.everyLine;
      if (!rule.everyLine) {
        query.SearchPage[0].assign(RecordBlock(record, 0));
        query.SearchPage[1].assign(RecordBlock(record, 1));
        scratch.dayMatches = EvaluateQuery(DayTermTest);
      }
    }
    return scratch.dayMatches;
  }
}

bool LineMatches(int position, const MatchRule& rule, DayScratch& scratch) {
  const std::string_view lowered(scratch.lowered.data() + position * store::kSlotWidth,
                                 store::kSlotWidth);
  switch (rule.mode) {
  case 0:
    return lowered.find(rule.plainText) != std::string_view::npos;
  case 1:
    if (rule.everyLine) return true;
    query.CurrentSearchLine.assign(lowered);
    return EvaluateQuery(LineTermTest);
  default:
    return scratch.dayMatches;
  }
}

} // namespace search
