#include "cli/entry_match.h"

#include <algorithm>
#include <array>

#include "console/text_routines.h"
#include "search/boolean_query.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// The search folds only the letters "A" to "Z". A slot's lowered copy lives in the caller's
// buffer: a fresh string for each of a year's entries was most of a plain search.
std::string_view LowerLetters(std::string_view slot, std::array<char, store::kSlotWidth>& into) {
  const std::size_t size = std::min(slot.size(), into.size());
  for (std::size_t i = 0; i < size; ++i) {
    const char c = slot[i];
    into[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  return std::string_view(into.data(), size);
}

} // namespace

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
  const std::string_view blocks[2] = {
      record.substr(store::kHeaderWidth, store::kBlockWidth),
      record.substr(store::kHeaderWidth + store::kBlockWidth, store::kBlockWidth)};
  const auto slotOf = [&](int block, int position) {
    return blocks[block].substr(static_cast<std::size_t>(position) * store::kSlotWidth,
                                store::kSlotWidth);
  };
  if (slotOf(0, 0) == store::EndMarker) return slots;

  std::array<char, store::kSlotWidth> lowered;
  bool dayMatches = rule.everyLine;
  if (rule.mode == SearchMode::Fuzzy && !rule.everyLine) {
    search::query.SearchPage = {std::string(blocks[0]), std::string(blocks[1])};
    dayMatches = search::EvaluateQuery(search::DayTermTest);
  }
  for (int block = 0; block < 2; ++block) {
    if (slotOf(block, 0) == store::EndMarker) continue;
    for (int position = 0; position < 5; ++position) {
      const std::string_view slot = slotOf(block, position);
      if (slot == store::BlankSlot) continue;
      bool listed = dayMatches;
      if (rule.mode == SearchMode::Plain) {
        listed = LowerLetters(slot, lowered).find(rule.plainText) != std::string_view::npos;
      } else if (rule.mode == SearchMode::Line && !rule.everyLine) {
        search::query.CurrentSearchLine = LowerLetters(slot, lowered);
        listed = search::EvaluateQuery(search::LineTermTest);
      }
      if (listed) slots.push_back(block * 5 + position + 1);
    }
  }
  return slots;
}

} // namespace cli
