// The year VSK formats: its text as typed, the leap flag, the weekday of January 1 and the
// month lengths, with the month and weekday names the headers and the calendar file use.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/formatter_state.h"

namespace formatter {

constexpr int kFirstYear = 1988;
constexpr int kLastYear = 3000;

extern const std::array<const char*, 13> kMonthNames;      // [1..12] "January" ...
extern const std::array<const char*, 13> kMonthNamesUpper; // [1..12] "JANUARY" ...
extern const std::array<const char*, 8> kWeekdayNames;     // [1..7] "Sunday" ...

// The year of a typed answer: four digits from 1988 to 3000, else 0.
int ParseYear(std::string_view text);

// Weekday of January 1 (1 = Sunday), counted forward from Thursday, January 1, 1987.
int JanuaryWeekday(int year);

// Everything derived from an accepted year text.
YearCalendar MakeYearCalendar(std::string_view yearText);

// The weekday after w (7 is followed by 1).
inline int NextWeekday(int w) { return w == 7 ? 1 : w + 1; }

} // namespace formatter
