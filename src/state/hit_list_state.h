// The hit list of the running search, filled by the search driver and read by the hit browser.
#pragma once

#include <array>
#include <cstdint>

namespace search {

struct SearchHit {
  std::int16_t Day = 0;      // day of the year
  std::int16_t LineCode = 0; // (block - 1) * 1000 + position (1, 51, 101, 151 or 201)
};

inline constexpr int kMaxSearchHits = 3660; // 366 days of 10 lines
inline constexpr int kHitsPerPage = 19;

struct HitList {
  std::array<SearchHit, kMaxSearchHits + 1> SearchHits{}; // records 1..SearchHitCount
  int SearchHitCount = 0;
  int PageFirstHit = -18; // number of the first hit of the page on screen
  int PageHitCount = 0;   // days of the hits listed on the current screen page, in order
  std::array<int, kHitsPerPage + 1> PageHitDays{}; // [1..PageHitCount]
  int BrowseRow = 1;                               // row of the browse pointer within the page
  int SearchListRow = 3; // cursor row within the search window after the start-month prompt
};
inline HitList hits;

} // namespace search
