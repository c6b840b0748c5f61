// The in-memory copy of the current day page.
#pragma once

#include <array>
#include <string>

namespace store {

struct DayPageData {
  std::string header;                  // 80 characters as read
  int count = 0;                       // entries 1..count are valid (0 to 10)
  std::array<std::string, 13> entries; // entries[1..12]; [0] unused; 50 characters each
  int moveSource = 0;                  // entry to move when the page is saved; 0 = none
  int moveTarget = 0;                  // position it goes before; count + 1 = at the end
};
inline DayPageData DayPage;

} // namespace store
