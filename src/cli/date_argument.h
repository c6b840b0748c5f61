// The DATE of a subcommand: YYYY-MM-DD, or any date the navigation command takes.
#pragma once

#include <string>

#include "cli/year_data.h"

namespace cli {

// A day of a year: the year's number and the day within it (1 is January 1).
struct DatePlace {
  int year = 0;
  int day = 0;
};

// The day DATE names. "jan 5", "list" and the like name a day of the data year; YYYY-MM-DD
// names its own year, and "today", "tomorrow", "yesterday", a weekday ("mon" ... "sun", the
// next such day after today), "+3" and "-3" count from today's date, into whichever year that
// is (its directory is found beside the data year's). A text that is no date is a usage
// error.
DatePlace ResolveDate(const std::string& text, const Year& year);

} // namespace cli
