// The header line of a day record as a fresh year gets it: weekday and date (or the year's
// General List title on January 1), the holidays of the date and the book's tag.
#pragma once

#include <string>

#include "formatter/holiday_table.h"
#include "formatter/year_calendar.h"

namespace formatter {

const char* BookTag(int book); // 1 " (appoint)", 2 " (journal)", 3 " (diary)"

// The 80-character header of a date; weekday 1 = Sunday.
std::string ComposeHeader(const YearCalendar& cal, const HolidayTable& holidays, int month, int day,
                          int weekday, int book);

} // namespace formatter
