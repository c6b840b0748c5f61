// Date and time. The system clock, unless KAL_TODAY=YYYY-MM-DD fixes the date (the time of day
// still runs), or a test has set the clock.
#pragma once

#include <optional>

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0; // month 1-12, day 1-31
  int weekday = 0;                  // 0 = Sunday ... 6 = Saturday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

DateTime Now();

// Tests: a fixed clock (std::nullopt returns to the system clock).
void SetClock(std::optional<DateTime> fixed);

// Day of the week (0 = Sunday) of a Gregorian date.
int WeekdayOf(int year, int month, int day);

} // namespace platform
