/*
 * Finds where today's date lies in the calendar text. The month name is searched for line by line
 * and its start column is remembered; the day text is then looked for in that 21-column span of
 * the same and later lines. After the first hit, no later line is marked.
 */
#include "views/calendar_marking.h"

namespace views {

std::string_view ShownPart(std::string_view line) { return line.substr(0, kScreenWidth); }

std::size_t MarkedColumn(std::string_view shown, const TodayInCalendar& today,
                         CalendarMarking& marking) {
  if (marking.marked) return 0;
  // With an empty month name the search never starts, so no line is marked.
  if (!marking.lookingForDay && !today.monthName.empty()) {
    const std::size_t at = shown.find(today.monthName);
    if (at == std::string_view::npos) return 0;
    marking.monthAt = at;
    marking.lookingForDay = true;
  }
  if (!marking.lookingForDay || !today.thisYear || today.dayText.empty()) return 0;
  if (marking.monthAt >= shown.size()) return 0;
  // Only the month's own column: the same day of the month beside it is not today.
  const std::string_view column = shown.substr(marking.monthAt, kMonthColumnWidth);
  const std::size_t offset = column.find(today.dayText);
  if (offset == std::string_view::npos) return 0;
  marking.marked = true;
  // With the month at index 22 and the day text 3 characters into its column, the function returns
  // column 26, 1-based.
  return marking.monthAt + offset + 1;
}

} // namespace views
