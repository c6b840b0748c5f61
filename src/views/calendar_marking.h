// The year calendar file as the calendar display reads it: how much of a line is kept and shown,
// and where today's date is marked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace views {

inline constexpr std::size_t kLongestReadLine = 255; // the rest of a longer line is skipped
inline constexpr std::size_t kScreenWidth = 80;      // a row of the screen
inline constexpr std::size_t kMonthColumnWidth = 21; // seven days of three characters

// What to look for: today's month name ("September") and day text (" 2 ", "12 "); nothing is
// marked unless the data set is this year's.
struct TodayInCalendar {
  std::string monthName;
  std::string dayText;
  bool thisYear = false;
};

// Carried from line to line: first the month's title is looked for, then the day in the
// month's column of the lines after it, until one line is marked.
struct CalendarMarking {
  bool lookingForDay = false;
  std::size_t monthAt = 0; // where the month name starts, 0-based
  bool marked = false;
};

// A line as read (up to 255 characters), cut to what one screen row shows. A longer line would
// wrap into the next row and push every month below it out of place.
std::string_view ShownPart(std::string_view line);

// The 1-based column of the first of the two characters marked as today on this shown line, or
// 0 when this line holds no mark.
std::size_t MarkedColumn(std::string_view shown, const TodayInCalendar& today,
                         CalendarMarking& marking);

// The end line: the display stops at it as at the end of the file.
inline bool IsEndLine(std::string_view line) { return line == "-1"; }

} // namespace views
