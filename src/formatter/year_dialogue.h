// The questions of the interactive run: the year, then the date of each moving holiday.
#pragma once

#include "formatter/holiday_table.h"
#include "formatter/year_calendar.h"

namespace formatter {

// Asks the year until one from 1988 to 3000 is typed; false when the answer is empty.
bool AskYear(YearCalendar& cal);

// Asks month and day of holidays 11 to 26; a wrong answer leaves that holiday on no date.
void AskMovingHolidays(HolidayTable& holidays);

} // namespace formatter
