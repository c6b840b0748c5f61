// The 26 holidays VSK writes into the day headers, in the order they are appended: ten fixed
// ones, then sixteen whose dates move and are asked (or computed in batch mode).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace formatter {

constexpr int kHolidayCount = 26;
constexpr int kFirstMovingHoliday = 11;

struct HolidayEntry {
  std::string name;
  int month = 0; // 0: placed on no date
  int day = 0;
};

using HolidayTable = std::array<HolidayEntry, kHolidayCount + 1>; // [1..26]

// The fixed holidays with their dates and the moving ones with no date yet.
HolidayTable FreshHolidayTable();

// Answers of the holiday dialogue: a month 1-12 or a day of 1 or more, else 0.
int ParseMonthAnswer(std::string_view text);
int ParseDayAnswer(std::string_view text);

} // namespace formatter
