// Which lines of a day record a search lists: the one set of matching rules, walked by the
// full-screen search's day loop and by the command line's search alike.
#pragma once

#include <array>
#include <string_view>

#include "store/record_layout.h"

namespace search {

// How a search takes the lines of a day.
struct MatchRule {
  int mode = 1;               // 0 plain substring, 1 line Boolean, 2 fuzzy Boolean
  bool everyLine = false;     // the request "all" in a Boolean mode
  std::string_view plainText; // what a plain search looks for, lower-cased
};

// A search's scratch for the day under test, reused from day to day.
struct DayScratch {
  std::array<char, store::kBlockWidth> lowered{}; // plain: the block under test, lower-cased
  std::string_view block;                         // line Boolean: the block under test
  bool dayMatches = false;                        // fuzzy: the day answers the query
};

// The text block (0 or 1) of a 580-byte record.
inline std::string_view RecordBlock(std::string_view record, int block) {
  return record.substr(static_cast<std::size_t>(store::kHeaderWidth + block * store::kBlockWidth),
                       store::kBlockWidth);
}

// The block test: whether the block's lines go on to the line test, which finds the block
// through the scratch; in the fuzzy mode block 0 answers for the whole day.
bool BlockMatches(std::string_view record, int block, const MatchRule& rule, DayScratch& scratch);

// The line test of the slot at position (0 to 4) of the block that last passed the block test.
bool LineMatches(int position, const MatchRule& rule, DayScratch& scratch);

// Walks the lines of a day record as a search does: nothing when the day has no entries, a
// block beginning with the end marker skipped, blank slots skipped. For each block that
// passes the block test, atBlock(block) is asked first; each matching slot goes to
// found(block, position). Either of them returning false ends the walk, and the walk then
// returns false.
template <class AtBlock, class Found>
bool WalkDay(std::string_view record, const MatchRule& rule, DayScratch& scratch, AtBlock&& atBlock,
             Found&& found) {
  const auto slotOf = [&](int block, int position) {
    return RecordBlock(record, block)
        .substr(static_cast<std::size_t>(position * store::kSlotWidth), store::kSlotWidth);
  };
  if (slotOf(0, 0) == store::EndMarker) return true;
  for (int block = 0; block < 2; ++block) {
    if (slotOf(block, 0) == store::EndMarker) continue;
    if (!BlockMatches(record, block, rule, scratch)) continue;
    if (!atBlock(block)) return false;
    for (int position = 0; position < 5; ++position) {
      if (slotOf(block, position) == store::BlankSlot) continue;
      if (!LineMatches(position, rule, scratch)) continue;
      if (!found(block, position)) return false;
    }
  }
  return true;
}

} // namespace search
