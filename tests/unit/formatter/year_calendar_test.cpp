/*
 * Tests the year arithmetic: JanuaryWeekday, February's length as MakeYearCalendar gives it, and
 * ParseYear, which returns 0 for anything but four digits from 1988 to 3000.
 */
#include "formatter/year_calendar.h"

#include <gtest/gtest.h>

using namespace formatter;

TEST(YearCalendar, JanuaryWeekdayAndLeapYears) {
  const struct {
    int year, weekday, february;
  } cases[] = {{1987, 5, 28}, {1988, 6, 29}, {1993, 6, 28}, {2000, 7, 29},
               {2001, 2, 28}, {2100, 6, 28}, {2400, 7, 29}, {3000, 4, 28}};
  for (const auto& c : cases) {
    // Weekdays count from 1 for Sunday: 1 January 1993 was a Friday, hence 6.
    EXPECT_EQ(JanuaryWeekday(c.year), c.weekday) << c.year;
    const YearCalendar cal = MakeYearCalendar(std::to_string(c.year));
    EXPECT_EQ(cal.MonthDays[2], c.february) << c.year;
  }
}

TEST(YearCalendar, OnlyFourDigitYearsInRangeAreAccepted) {
  const struct {
    const char* text;
    int year;
  } cases[] = {{"1988", 1988}, {"3000", 3000}, {"1993", 1993}, {"1987", 0}, {"3001", 0},
               {"19a8", 0},    {"", 0},        {" 199", 0},    {"+999", 0}, {"99", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseYear(c.text), c.year) << "'" << c.text << "'";
}
