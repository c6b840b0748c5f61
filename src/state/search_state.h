// Search, export and print options and the search texts (in memory only).
#pragma once

#include <cstdint>
#include <string>

namespace search {

struct SearchOptions {
  int BooleanMode = 1;            // 0 plain substring, 1 line Boolean, 2 fuzzy (whole day) Boolean
  int ExportMode = 0;             // 0 no text dump, 1 single-spaced, 2 double-spaced
  int PrintMode = 0;              // 0 results not printed, 1 printed
  std::int32_t PrinterLines = 66; // lines per printer page, 7 to 255
  std::string SearchText;         // the request being searched
  std::string LastSearchText;     // the request used last, proposed again at "Search for:"
  std::string TopicRequestText;
  int SearchHelpRow = 25; // screen row below the search's prompt lines; F5's window ends above
};
inline SearchOptions options;

} // namespace search
