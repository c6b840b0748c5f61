#include "formatter/moving_holidays.h"

#include <cstdint>

namespace formatter {

namespace {

using Days = std::int64_t;

bool GregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int year, int month) {
  static constexpr int kLengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kLengths[month] + (month == 2 && GregorianLeap(year) ? 1 : 0);
}

// Days since January 1 of year 1 of the proleptic Gregorian calendar (that day is 1).
Days FixedFromCivil(int year, int month, int day) {
  const Days y = year - 1;
  Days fixed = 365 * y + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m)
    fixed += MonthLength(year, m);
  return fixed + day;
}

CivilDate CivilFromFixed(int year, Days fixed) {
  Days day = fixed - FixedFromCivil(year, 1, 1) + 1; // day of the year
  int month = 1;
  while (month < 12 && day > MonthLength(year, month))
    day -= MonthLength(year, month++);
  return {month, static_cast<int>(day)};
}

int WeekdayOfFixed(Days fixed) { return static_cast<int>(fixed % 7); } // 0 = Sunday

// Hebrew calendar. A year is leap (13 months) at places 3, 6, 8, 11, 14, 17 and 19 of the
// 19-year cycle.
bool HebrewLeap(Days year) { return (7 * year + 1) % 19 < 7; }

// Days from the eve of the epoch to 1 Tishrei of a Hebrew year: the molad of Tishrei counted in
// parts (1080 to the hour) from the first molad, then the four postponements.
Days HebrewElapsedDays(Days year) {
  const Days cycles = (year - 1) / 19;
  const Days inCycle = (year - 1) % 19;
  const Days months = 235 * cycles + 12 * inCycle + (7 * inCycle + 1) / 19;
  const Days partsElapsed = 204 + 793 * (months % 1080);
  const Days hoursElapsed = 5 + 12 * months + 793 * (months / 1080) + partsElapsed / 1080;
  const Days day = 1 + 29 * months + hoursElapsed / 24;
  const Days parts = 1080 * (hoursElapsed % 24) + partsElapsed % 1080;
  Days newYear = day;
  // Molad at or after noon; a common year's molad on Tuesday at or after 9h 204p; the year
  // after a leap year with its molad on Monday at or after 15h 589p.
  if (parts >= 19440 || (day % 7 == 2 && parts >= 9924 && !HebrewLeap(year)) ||
      (day % 7 == 1 && parts >= 16789 && HebrewLeap(year - 1))) {
    ++newYear;
  }
  // Never on Sunday, Wednesday or Friday.
  if (newYear % 7 == 0 || newYear % 7 == 3 || newYear % 7 == 5) ++newYear;
  return newYear;
}

constexpr Days kHebrewEpoch = -1373429; // fixed day before 1 Tishrei of year 1

Days TishreiFirst(Days hebrewYear) { return kHebrewEpoch + HebrewElapsedDays(hebrewYear) + 1; }

// The Hebrew year that begins in the autumn of a civil year.
Days HebrewYearBeginningIn(int civilYear) { return civilYear + 3761; }

} // namespace

CivilDate EasterSunday(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return {month, day};
}

CivilDate RoshHashanah(int year) {
  return CivilFromFixed(year, TishreiFirst(HebrewYearBeginningIn(year)));
}

CivilDate YomKippur(int year) {
  return CivilFromFixed(year, TishreiFirst(HebrewYearBeginningIn(year)) + 9);
}

CivilDate Passover(int year) {
  // 15 Nisan falls 163 days before the next 1 Tishrei, whatever the year's length.
  return CivilFromFixed(year, TishreiFirst(HebrewYearBeginningIn(year)) - 163);
}

CivilDate Hanukah(int year) {
  const Days hebrewYear = HebrewYearBeginningIn(year);
  const Days first = TishreiFirst(hebrewYear);
  const Days length = TishreiFirst(hebrewYear + 1) - first;
  // Heshvan has 30 days in a complete year (355 or 385 days), else 29; Tishrei has 30.
  const Days heshvan = length % 10 == 5 ? 30 : 29;
  return CivilFromFixed(year, first + 30 + heshvan + 24);
}

CivilDate NthWeekday(int year, int month, int weekday, int n) {
  if (n < 0) {
    const int last = MonthLength(year, month);
    const int w = WeekdayOfFixed(FixedFromCivil(year, month, last));
    return {month, last - (w - weekday + 7) % 7};
  }
  const int w = WeekdayOfFixed(FixedFromCivil(year, month, 1));
  return {month, 1 + (weekday - w + 7) % 7 + 7 * (n - 1)};
}

void FillMovingHolidays(int year, HolidayTable& table) {
  constexpr int kSunday = 0, kMonday = 1, kThursday = 4;
  const CivilDate easter = EasterSunday(year);
  const CivilDate goodFriday =
      CivilFromFixed(year, FixedFromCivil(year, easter.month, easter.day) - 2);
  const CivilDate firstMondayOfNovember = NthWeekday(year, 11, kMonday, 1);
  const CivilDate dates[] = {
      NthWeekday(year, 1, kMonday, 3),     // M.L. King's Birthday
      NthWeekday(year, 2, kMonday, 3),     // President's Day
      goodFriday,                          //
      Passover(year),                      //
      easter,                              //
      NthWeekday(year, 5, kSunday, 2),     // Mother's Day
      NthWeekday(year, 5, kMonday, -1),    // Memorial Day
      NthWeekday(year, 6, kSunday, 3),     // Father's Day
      NthWeekday(year, 9, kMonday, 1),     // Labor Day
      YomKippur(year),                     //
      RoshHashanah(year),                  //
      NthWeekday(year, 10, kMonday, 2),    // Columbus Day
      {11, firstMondayOfNovember.day + 1}, // Election Day
      {11, 11},                            // Veterans Day
      NthWeekday(year, 11, kThursday, 4),  // Thanksgiving
      Hanukah(year),                       //
  };
  static_assert(std::size(dates) == kHolidayCount - kFirstMovingHoliday + 1);
  int n = kFirstMovingHoliday;
  for (const CivilDate& d : dates) {
    table[n].month = d.month;
    table[n].day = d.day;
    ++n;
  }
}

} // namespace formatter
