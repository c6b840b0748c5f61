// What must hold for a calendar display file of any bytes as the calendar reads and marks it.
// Shared by the fuzz target and the unit test that replays its inputs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "views/calendar_marking.h"

namespace fuzzing {

inline constexpr const char* kCalendarMonths[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// "" when every invariant holds, else what broke. The first three bytes choose today's month,
// day and whether the data is this year's; the rest is the file.
inline std::string CalendarInvariantViolation(std::string_view input) {
  if (input.size() < 3) return "";
  views::TodayInCalendar today;
  today.monthName = kCalendarMonths[static_cast<unsigned char>(input[0]) % 12];
  char day[8];
  std::snprintf(day, sizeof day, "%2d ", static_cast<unsigned char>(input[1]) % 31 + 1);
  today.dayText = day;
  today.thisYear = (input[2] & 1) != 0;
  std::string_view bytes = input.substr(3);

  views::CalendarMarking marking;
  int marks = 0;
  while (!bytes.empty()) {
    // A line as the text file reader gives it: LF ends it, a CR before the LF is dropped.
    const std::size_t lf = bytes.find('\n');
    std::string line(bytes.substr(0, lf));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (line.size() > views::kLongestReadLine) line.resize(views::kLongestReadLine);
    if (views::IsEndLine(line)) break;

    const std::string_view shown = views::ShownPart(line);
    if (shown.size() > views::kScreenWidth) return "shown line wider than the screen";
    if (std::string_view(line).substr(0, shown.size()) != shown) return "shown line altered";
    const std::size_t column = views::MarkedColumn(shown, today, marking);
    if (column == 0) continue;
    if (++marks > 1) return "more than one mark";
    if (!today.thisYear) return "marked in another year's data";
    if (!marking.lookingForDay) return "marked before the month was found";
    const std::size_t at = column - 1;
    if (at < marking.monthAt || at + today.dayText.size() > marking.monthAt + 21)
      return "mark outside the month's column";
    if (shown.substr(at, today.dayText.size()) != today.dayText) return "mark not on the day";
  }
  return "";
}

} // namespace fuzzing
