/*
 * Supplies the current date and time. A clock fixed by SetClock is returned as set; otherwise the
 * system time is read, and a valid KAL_TODAY date replaces its date part while the time keeps
 * running. The weekday is computed from the date in every case.
 */
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

namespace platform {
namespace {
// Holds the clock fixed by SetClock; empty means the system clock is used.
std::optional<DateTime>& Fixed() {
  static std::optional<DateTime> fixed;
  return fixed;
}

bool ValidDate(int y, int m, int d) {
  // February allows 29 here; the leap-year rule below rejects the 29th in other years.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return !(m == 2 && d == 29 && !leap);
}
} // namespace

int WeekdayOf(int year, int month, int day) {
  // Zeller-style count on the proleptic Gregorian calendar.
  static const int kOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the previous year, so the leap day falls at that
  // year's end. Example: 2024-01-01 uses year 2023: 2023+505-20+5+0+1 = 2514, and 2514 % 7 = 1, a
  // Monday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffset[month - 1] + day) % 7;
}

DateTime Now() {
  // A fixed clock ignores KAL_TODAY.
  if (Fixed()) return *Fixed();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  localtime_r(&tv.tv_sec, &local);
  DateTime now;
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  // Microseconds to hundredths: 456789 µs gives 45.
  now.hundredths = static_cast<int>(tv.tv_usec / 10000);
  if (const char* today = std::getenv("KAL_TODAY")) {
    int y = 0, m = 0, d = 0;
    char extra = 0;
    // The date is taken only when exactly three numbers parse and nothing follows. "2024-01-05x"
    // fills the fourth field and is ignored, as is an impossible date like 2024-02-30.
    if (std::sscanf(today, "%d-%d-%d%c", &y, &m, &d, &extra) == 3 && ValidDate(y, m, d)) {
      now.year = y;
      now.month = m;
      now.day = d;
    }
  }
  now.weekday = WeekdayOf(now.year, now.month, now.day);
  return now;
}

void SetClock(std::optional<DateTime> fixed) {
  // The weekday is recomputed, so a caller's weekday field never disagrees with its date.
  if (fixed) fixed->weekday = WeekdayOf(fixed->year, fixed->month, fixed->day);
  Fixed() = fixed;
}

} // namespace platform
