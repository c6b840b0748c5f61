// The DATE of a subcommand: YYYY-MM-DD, or any date the navigation command takes.
#pragma once

#include <string>

#include "cli/year_data.h"

namespace cli {

// The day of the year DATE names. "jan 5", "list" and the like name a day of the data year;
// "today", "+3" and "-3" count from today's date, which must then lie in the data year. A text
// that is no date is a usage error; a date outside the data year is a failure.
int ResolveDate(const std::string& text, const Year& year);

} // namespace cli
