// The browse copy of a day page: a hit's day read for the hit browser, apart from the current
// day page, which browsing never touches.
#pragma once

#include <array>
#include <string>

namespace daypage {

struct BrowsePageData {
  std::string header;                  // 80 characters as read
  int count = 0;                       // entries 1..count are valid (0 to 10)
  std::array<std::string, 13> entries; // entries[1..10]; 50 characters each
  std::array<std::string, 2> blocks;   // the record's two 250-character text blocks as read
};
inline BrowsePageData BrowsePage;

} // namespace daypage
