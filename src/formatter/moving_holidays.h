// The dates of the moving holidays of a civil year, for runs that ask no questions: the
// American rule-of-the-week holidays, Gregorian Easter and the Hebrew calendar's feasts.
#pragma once

#include "formatter/holiday_table.h"

namespace formatter {

struct CivilDate {
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

CivilDate EasterSunday(int year); // Gregorian computus
// First full civil day of a Hebrew date falling in the given civil year.
CivilDate Passover(int year);     // 15 Nisan
CivilDate RoshHashanah(int year); // 1 Tishrei
CivilDate YomKippur(int year);    // 10 Tishrei
CivilDate Hanukah(int year);      // 25 Kislev

// The nth (1-based; -1 the last) given weekday (0 = Sunday) of a month.
CivilDate NthWeekday(int year, int month, int weekday, int n);

// Gives entries 11 to 26 of the table their dates in the given year.
void FillMovingHolidays(int year, HolidayTable& table);

} // namespace formatter
