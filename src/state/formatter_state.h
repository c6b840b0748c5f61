// VSK's program-wide state: what the dialogue gathered for the files to be written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace formatter {

// The 26 holidays VSK writes into the day headers: ten fixed ones, then sixteen whose dates move.
constexpr int kHolidayCount = 26;
constexpr int kFirstMovingHoliday = 11;

struct HolidayEntry {
  std::string name;
  int month = 0; // 0: placed on no date
  int day = 0;
};

using HolidayTable = std::array<HolidayEntry, kHolidayCount + 1>; // [1..26]

// The year being formatted: its text as typed, the leap flag, the weekday of January 1 and the
// month lengths.
struct YearCalendar {
  std::string YearText; // four digits, as typed
  int Year = 0;
  int LeapFlag = 0;
  int JanuaryWeekday = 1;          // 1 = Sunday ... 7 = Saturday
  std::array<int, 13> MonthDays{}; // [1..12]
};

struct FormatterState {
  std::string Answer;             // the confirmation answer, "no" unless the sentence matched
  std::uint8_t SavedTextAttr = 7; // the text attribute found at start, restored at the end
  YearCalendar Calendar;          // the year being formatted
  HolidayTable Holidays;          // the 26 holidays with their dates for that year
};
inline FormatterState state;

} // namespace formatter
