// VSK's program-wide state: what the dialogue gathered for the files to be written.
#pragma once

#include <cstdint>
#include <string>

#include "formatter/holiday_table.h"
#include "formatter/year_calendar.h"

namespace formatter {

struct FormatterState {
  std::string Answer;             // the confirmation answer, "no" unless the sentence matched
  std::uint8_t SavedTextAttr = 7; // the text attribute found at start, restored at the end
  YearCalendar Calendar;          // the year being formatted
  HolidayTable Holidays;          // the 26 holidays with their dates for that year
};
inline FormatterState state;

} // namespace formatter
