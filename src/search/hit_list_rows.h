// Where the hit list sits on the screen. The list and the browse pointer share these rows, so
// the pointer always stands on its hit.
#pragma once

#include <algorithm>

#include "state/hit_list_state.h"

namespace search {

inline constexpr int kHitListLastRow = 25;

// Screen row of the first listed hit: two rows below SearchListRow, but never so low that a
// page of 19 hits would run past the bottom row.
inline int HitListTopRow() {
  return std::clamp(hits.SearchListRow + 2, 1, kHitListLastRow - kHitsPerPage + 1);
}

// Screen row of the n-th hit (1..19) of the page on screen.
inline int HitListRow(int n) { return HitListTopRow() + n - 1; }

} // namespace search
