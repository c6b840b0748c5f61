/*
 * Lays out the twelve months in four rows of three 28-column cells, ten lines apart. Month text is
 * appended to shared line strings while one weekday counter runs through the whole year. The lines
 * are indexed from 1, blank ones become 79 spaces, and the result ends at the last line that holds
 * a day.
 */
#include "formatter/calendar_picture.h"

#include <algorithm>

namespace formatter {

namespace {

constexpr int kPictureLines = 60;
constexpr int kCellWidth = 28;
constexpr const char* kWeekdayLine = "SU  M  T  W TH  F SA ";

std::string DayCell(int day) {
  // Each day takes three characters: 5 gives " 5 " and 17 gives "17 ".
  return day < 10 ? " " + std::to_string(day) + " " : std::to_string(day) + " ";
}

} // namespace

std::vector<std::string> BuildCalendarPicture(const YearCalendar& cal) {
  std::vector<std::string> lines(kPictureLines + 1); // [1..60]
  int lastLine = 1;
  // The weekday carries over from month to month, so each month starts on the day after the
  // previous month's last. 1 is Sunday and 7 is Saturday.
  int weekday = cal.JanuaryWeekday;
  for (int month = 1; month <= 12; ++month) {
    const int column = (month - 1) % 3;
    const bool filled = column < 2; // left and middle cells are padded to their width
    const std::size_t startCol = static_cast<std::size_t>(kCellWidth * column);
    int line = 1 + 10 * ((month - 1) / 3);

    std::string title = kMonthNames[month];
    if (filled) title.resize(kCellWidth, ' ');
    lines[line++] += title;
    lines[line++] += filled ? std::string(kWeekdayLine) + "       " : kWeekdayLine;
    // These are the blanks before the first day. A month starting on Wednesday (4) gets 9 spaces.
    lines[line] += std::string(3 * (weekday - 1), ' ');

    for (int day = 1; day <= cal.MonthDays[month]; ++day) {
      std::string& text = lines[line];
      // Pads the line when the cells to its left have fewer week lines, which keeps this month in
      // its own column.
      if (text.size() < startCol) text.resize(startCol, ' ');
      text += DayCell(day);
      // A full week in the left or middle cell is 21 characters plus these 7, filling the cell's
      // 28.
      if (filled && weekday == 7) text += "       ";
      if (filled && day == cal.MonthDays[month] && weekday != 7) {
        // A month ending mid-week is padded to the cell edge. Ending on Tuesday (3) adds 3*4+7 =
        // 19 blanks.
        text += std::string(3 * (7 - weekday) + 7, ' ');
      }
      lastLine = std::max(lastLine, line);
      weekday = NextWeekday(weekday);
      if (weekday == 1) ++line;
    }
  }
  // The year is appended to the title lines of the first and third month rows.
  lines[1] += "     " + cal.YearText;
  lines[21] += "     " + cal.YearText;
  for (std::string& text : lines) {
    if (text.empty()) text.assign(79, ' ');
  }
  // Drops the unused index 0 and every line after the last week line.
  return {lines.begin() + 1, lines.begin() + 1 + lastLine};
}

} // namespace formatter
