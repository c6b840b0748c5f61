/*
 * Turns a date argument of the command line into a year and a day of that year. ResolveDate tries
 * an exact YYYY-MM-DD first, then the command prompt's date words after trimming and lowering the
 * text. Relative words count from the clock's today and may land in another year, while a
 * month-and-day command is placed in the given year.
 */
#include "cli/date_argument.h"

#include <chrono>
#include <cstdio>

#include "commands/day_words.h"
#include "commands/navigation.h"
#include "console/text_routines.h"
#include "platform/clock.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// "YYYY-MM-DD" with every digit in place.
bool IsIsoDate(const std::string& text, int& year, int& month, int& day) {
  // Positions 4 and 7 must be dashes and the other eight characters digits, so std::stoi below
  // sees only digits.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return true;
}

bool ValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  // Month lengths follow the year's leap flag, so 2024-02-29 passes and 2023-02-29 does not.
  return day <= MonthLengths(store::LeapFlag(year))[static_cast<std::size_t>(month - 1)];
}

DatePlace PlaceOf(int year, int month, int day) {
  const Year of{"", year, store::LeapFlag(year)};
  return {year, DayOfYearOf(of, month, day)};
}

DatePlace Today() {
  const platform::DateTime now = platform::Now();
  return PlaceOf(now.year, now.month, now.day);
}

// Today moved by a number of days, across the ends of years as the calendar runs.
DatePlace TodayMovedBy(int days) {
  using namespace std::chrono;
  const platform::DateTime now = platform::Now();
  const sys_days today = year_month_day{year{now.year}, month{static_cast<unsigned>(now.month)},
                                        day{static_cast<unsigned>(now.day)}};
  // sys_days arithmetic crosses month and year ends: December 31 moved by 1 gives January 1 of the
  // next year.
  const year_month_day moved{today + std::chrono::days{days}};
  return PlaceOf(static_cast<int>(moved.year()), static_cast<int>(unsigned{moved.month()}),
                 static_cast<int>(unsigned{moved.day()}));
}

} // namespace

DatePlace ResolveDate(const std::string& text, const Year& year) {
  int y = 0, m = 0, d = 0;
  if (IsIsoDate(text, y, m, d)) {
    if (!ValidDate(y, m, d)) UsageError("no such date: " + text);
    return PlaceOf(y, m, d);
  }

  std::string command = text;
  console::TrimLower(command);
  if (command.empty()) UsageError("the date is empty");
  // Any text beginning with "tod" counts as today.
  if (command.starts_with("tod")) return Today();
  if (const auto days = commands::DaysFromToday(command, platform::Now().weekday))
    return TodayMovedBy(*days);
  // Any text starting with "lis" is resolved as the command "jan 1" of the given year.
  if (command.starts_with("lis")) command = "jan 1";
  if (std::int32_t distance = 0; commands::MoveDistance(command, distance)) {
    // The sign comes from the first character, so "-2" moves two days back.
    return TodayMovedBy(command[0] == '+' ? distance : -distance);
  }
  // A month-and-day command uses the given year's month lengths; a result of 0 or less is no date.
  if (const int day = commands::DayOfDateCommand(command, 0, MonthLengths(year.leap)); day > 0) {
    return {year.year, day};
  }
  UsageError(
      "not a date of " + std::to_string(year.year) + ": \"" + Printable(text) +
      "\" (give YYYY-MM-DD, \"jan 5\", \"today\", \"tomorrow\", \"fri\", \"+3\" or \"list\")");
}

} // namespace cli
