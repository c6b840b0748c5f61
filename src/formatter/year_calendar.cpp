/*
 * Turns a typed year into the facts VSK formats with: the year number, its leap flag, the weekday
 * of January 1 and the length of each month. The month and weekday name tables are indexed from 1
 * and leave slot 0 empty. MakeYearCalendar runs ParseYear first, and every other field is derived
 * from that number.
 */
#include "formatter/year_calendar.h"

#include "store/record_layout.h"

namespace formatter {

const std::array<const char*, 13> kMonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
const std::array<const char*, 13> kMonthNamesUpper = {
    "",     "JANUARY", "FEBRUARY",  "MARCH",   "APRIL",    "MAY",     "JUNE",
    "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const std::array<const char*, 8> kWeekdayNames = {"",          "Sunday",   "Monday", "Tuesday",
                                                  "Wednesday", "Thursday", "Friday", "Saturday"};

// Exactly four characters: "988" or "+1988" give 0 before any digit is read, and "1987" parses but
// fails the range.
int ParseYear(std::string_view text) {
  if (text.size() != 4) return 0;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    year = year * 10 + (c - '0');
  }
  return year >= kFirstYear && year <= kLastYear ? year : 0;
}

int JanuaryWeekday(int year) {
  int weekday = 5;
  // Steps 1 + LeapFlag(k) weekdays per year after 1987, wrapping past 7. For 1988, 5 becomes 6,
  // Friday.
  for (int k = 1987; k < year; ++k) {
    weekday += 1 + store::LeapFlag(k);
    if (weekday > 7) weekday -= 7;
  }
  return weekday;
}

YearCalendar MakeYearCalendar(std::string_view yearText) {
  YearCalendar cal;
  cal.YearText = std::string(yearText);
  cal.Year = ParseYear(yearText);
  cal.LeapFlag = store::LeapFlag(cal.Year);
  cal.JanuaryWeekday = JanuaryWeekday(cal.Year);
  // Slot 0 is unused so that months index 1 to 12; February gets 28 plus the leap flag.
  cal.MonthDays = {0, 31, 28 + cal.LeapFlag, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return cal;
}

} // namespace formatter
