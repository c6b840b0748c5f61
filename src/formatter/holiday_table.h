// The 26 holidays VSK writes into the day headers, in the order they are appended: ten fixed
// ones, then sixteen whose dates move and are asked (or computed in batch mode).
#pragma once

#include <string_view>

#include "state/formatter_state.h"

namespace formatter {

// The fixed holidays with their dates and the moving ones with no date yet.
HolidayTable FreshHolidayTable();

// Answers of the holiday dialogue: a month 1-12 or a day of 1 or more, else 0.
int ParseMonthAnswer(std::string_view text);
int ParseDayAnswer(std::string_view text);

} // namespace formatter
