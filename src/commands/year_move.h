// Moving past December 31 or before January 1 of the year in use, into the year beside it.
#pragma once

#include <cstdint>
#include <string>

namespace commands {

enum class YearMoveResult {
  Moved,   // the program now works on the other year; the day of it is given
  Refused, // the year cannot be used: why is in the refusal line
  NoYear,  // the data directory is not named by its year: there is no year beside it
};

struct YearMove {
  YearMoveResult result = YearMoveResult::NoYear;
  std::int32_t day = 0; // Moved: the day of the new year
  std::string refusal;  // Refused: one line naming the year's directory and the reason
};

// The move to dayInYear, a day before 1 or after the last day of the year in use, counted on
// from it. A year within reach whose directory does not exist yet is offered for formatting;
// one that exists is used only when it holds that year whole and is not open in another kal.
// On Moved, the changed topic indexes of the old year are written and those of the new year
// loaded, as a change of year does.
YearMove MoveAcrossYearEnd(std::int32_t dayInYear);

} // namespace commands
