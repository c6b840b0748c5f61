/*
 * Fills nav's month lengths and today's command text from startup, so LeapFlag and today's date
 * must be set first.
 */
#include "store/date_tables.h"

#include <cstdio>

#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace store {

void SetMonthLengths(int leapFlag) {
  commands::nav.MonthLength = {31, 28 + leapFlag, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

std::string TodayCommand(int month, int day) {
  if (month < 1 || month > 12) return {};
  char dayText[8];
  // "%2d" pads day 5 to " 5", giving "jan  5".
  std::snprintf(dayText, sizeof dayText, "%2d", day);
  return std::string(commands::ShortMonthName[month - 1]) + " " + dayText;
}

void BuildDateTables() {
  SetMonthLengths(shell::startup.LeapFlag);
  commands::nav.TodayText = TodayCommand(shell::startup.TodayMonth, shell::startup.TodayDay);
}

} // namespace store
