// Entries taken off and put on the day pages of a year, from the command line: each page saved
// as the full-screen program saves it (journaled, flushed), the topic marks of the pages changed
// brought up to date. The caller holds the year's lock.
#pragma once

#include <string>
#include <vector>

#include "cli/year_data.h"

namespace cli {

struct DayChange {
  int book = 1;                    // 1 appointments, 2 journal, 3 diary
  int day = 1;                     // of the year
  std::vector<std::string> remove; // stored texts without trailing blanks, "*" for a highlight
  std::vector<std::string> add;    // likewise, in the order they go on the page
};

// A removed entry's place takes the first addition, so an entry changed elsewhere stays where it
// stood; the rest are appended while the page has room. Returns the additions that found no
// room, per change; Fail()s when a page or an index cannot be read or written (the pages saved
// before stay saved).
std::vector<std::vector<std::string>> ApplyDayChanges(const Year& year,
                                                      const std::vector<DayChange>& changes);

} // namespace cli
