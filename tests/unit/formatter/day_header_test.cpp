/*
 * Checks ComposeHeader, which builds the 80-character header line of one day's page from the year
 * calendar, the holiday table, month, day, weekday and page kind. In these cases weekday 1 is
 * Sunday and 7 is Saturday. Kinds 1, 2 and 3 end the line with (appoint), (journal) and (diary).
 * January 1 gets the general-list header instead of a date.
 */
#include "formatter/day_header.h"

#include <gtest/gtest.h>

using namespace formatter;

namespace {

// Pads the text to 80 columns; the text must not be longer than that.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

} // namespace

TEST(DayHeader, Examples1993) {
  const YearCalendar cal = MakeYearCalendar("1993");
  const HolidayTable table = FreshHolidayTable();
  EXPECT_EQ(ComposeHeader(cal, table, 1, 1, 6, 1),
            Padded(" 1993 General List    (Process like any day) (appoint)"));
  EXPECT_EQ(ComposeHeader(cal, table, 1, 2, 7, 1), Padded("Saturday     January 2 (appoint)"));
  EXPECT_EQ(ComposeHeader(cal, table, 7, 4, 1, 2),
            Padded("Sunday     July 4   Independence Day (journal)"));
  EXPECT_EQ(ComposeHeader(cal, table, 12, 31, 6, 3), Padded("Friday     December 31 (diary)"));
}

TEST(DayHeader, HolidaysInTableOrderAndCutAt80) {
  const YearCalendar cal = MakeYearCalendar("1993");
  HolidayTable table = FreshHolidayTable();
  table[26].month = 12; // Hanukah on Christmas Day: after it; the tag is cut
  table[26].day = 25;
  table[11].month = 12; // and M.L. King's Birthday before Hanukah
  table[11].day = 25;
  table[12].month = 0; // no date: matches nothing, not even day 0
  EXPECT_EQ(ComposeHeader(cal, table, 12, 25, 7, 1),
            "Saturday     December 25   Christmas Day   M.L. King's Birthday   Hanukah (appoi");
  // Entries 13 to 16 keep their names but move to December 25, so the full line runs past 80 and
  // is cut.
  for (int n = 13; n <= 16; ++n)
    table[n] = {table[n].name, 12, 25};
  const std::string full = "Saturday     December 25   Christmas Day   M.L. King's Birthday   Good "
                           "Friday   Passover   Easter Sunday   Mother's Day   Hanukah (appoint)";
  EXPECT_EQ(ComposeHeader(cal, table, 12, 25, 7, 1), full.substr(0, 80));
}
