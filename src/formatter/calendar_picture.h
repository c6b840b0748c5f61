// The text picture of the year that kal's calendar view shows: twelve month calendars in four
// rows of three, built line by line as they are written to "displcal.dat".
#pragma once

#include <string>
#include <vector>

#include "formatter/year_calendar.h"

namespace formatter {

// The picture's lines, from line 1 to the last week line of the fourth month row.
std::vector<std::string> BuildCalendarPicture(const YearCalendar& cal);

} // namespace formatter
