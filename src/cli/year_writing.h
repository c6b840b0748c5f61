// What a subcommand that writes a year does around its saves: the year's lock, the save a
// stopped kal left in the journal, and the program-wide location the day page and topic index
// code work on.
#pragma once

#include <string>

#include "cli/year_data.h"

namespace cli {

// Takes the year's lock for the rest of the run and finishes a save a stopped kal left in the
// journal; Fail()s, ending with ending ("nothing was added"), when it cannot.
void TakeYearForWriting(const Year& year, const std::string& ending);

// Sets the data directory, book and day that ReadDayPage, SaveDayPageQuietly and the topic
// index code work on.
void GoToDay(const Year& year, int book, int day);

} // namespace cli
