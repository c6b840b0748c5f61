/*
 * Composes a day record's header from the date text (or the General List title), each holiday on
 * that date in table order, and the book tag. The text is cut to store::kHeaderWidth after every
 * piece, so an overflow loses the later pieces first. store::FitWidth then gives the final width.
 */
#include "formatter/day_header.h"

#include "store/record_layout.h"

namespace formatter {

namespace {

// Every step keeps only what fits in the header.
void AppendCut(std::string& header, std::string_view text) {
  header += text;
  // This only shortens; padding a short header is left to FitWidth.
  if (header.size() > static_cast<std::size_t>(store::kHeaderWidth)) {
    header.resize(store::kHeaderWidth);
  }
}

} // namespace

const char* BookTag(int book) {
  switch (book) {
  case 1:
    return " (appoint)";
  case 2:
    return " (journal)";
  // Any book other than 1 or 2 gets the diary tag.
  default:
    return " (diary)";
  }
}

std::string ComposeHeader(const YearCalendar& cal, const HolidayTable& holidays, int month, int day,
                          int weekday, int book) {
  std::string header;
  if (month == 1 && day == 1) {
    AppendCut(header, " " + cal.YearText + " General List ");
  } else {
    AppendCut(header, std::string(kWeekdayNames[weekday]) + "     " + kMonthNames[month] + " " +
                          std::to_string(day));
  }
  // The table is read from 1 to kHolidayCount, so a date with several holidays gets all of them.
  // Moving holidays still at month 0 match no date.
  for (int n = 1; n <= kHolidayCount; ++n) {
    if (holidays[n].month == month && holidays[n].day == day) {
      AppendCut(header, "   " + holidays[n].name);
    }
  }
  AppendCut(header, BookTag(book));
  return store::FitWidth(header, store::kHeaderWidth);
}

} // namespace formatter
