/*
 * Builds the 26-entry holiday table in the order headers receive the names, and parses the
 * dialogue's month and day answers. Entries 1 to 10 are the fixed holidays with their dates.
 * Entries 11 to 26 are the moving ones, dated 0/0 until the dialogue or FillMovingHolidays fills
 * them.
 */
#include "formatter/holiday_table.h"

namespace formatter {

namespace {

struct FixedHoliday {
  const char* name;
  int month, day;
};

// ComposeHeader appends holidays in table order, so this order decides the order of names within a
// header.
constexpr FixedHoliday kFixed[] = {
    {"St. Patrick's Day", 3, 17}, {"First Day of Spring", 3, 20},
    {"Flag Day", 6, 14},          {"First Day of Summer", 6, 21},
    {"Independence Day", 7, 4},   {"FIrst Day of Autumn", 9, 22},
    {"Halloween", 10, 31},        {"First Day of Winter", 12, 21},
    {"Christmas Day", 12, 25},    {"(Process like any day)", 1, 1},
};

// FillMovingHolidays dates these entries by position from its own list, so the two orders must
// match.
constexpr const char* kMoving[] = {
    "M.L. King's Birthday",
    "President's Day",
    "Good Friday",
    "Passover",
    "Easter Sunday",
    "Mother's Day",
    "Memorial Day",
    "Father's Day",
    "Labor Day",
    "Yom Kippur",
    "Rosh Hashanah",
    "Columbus Day",
    "Election Day",
    "Veterans Day",
    "Thanksgiving",
    "Hanukah",
};

// A whole number of digits (blanks around it allowed); -1 when the text is none.
int WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  // Four digits at most keeps n below 10000. "  12 " gives 12, while "1 2" gives -1 because the
  // inner blank is not a digit.
  if (text.empty() || text.size() > 4) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

} // namespace

HolidayTable FreshHolidayTable() {
  HolidayTable table;
  int n = 1;
  for (const FixedHoliday& f : kFixed)
    table[n++] = {f.name, f.month, f.day};
  for (const char* name : kMoving)
    table[n++] = {name, 0, 0};
  return table;
}

int ParseMonthAnswer(std::string_view text) {
  const int month = WholeNumber(text);
  // For example, "13" and "0" both give 0.
  return month >= 1 && month <= 12 ? month : 0;
}

int ParseDayAnswer(std::string_view text) {
  const int day = WholeNumber(text);
  // Only the lower bound is checked here, so anything from 1 to 9999 passes.
  return day >= 1 ? day : 0;
}

} // namespace formatter
