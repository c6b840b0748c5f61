// The week at a glance runs as a series of main-loop turns; this is what it keeps between them.
#pragma once

namespace views {

struct WeekState {
  int WeekDayCounter = 0; // days already shown (0 to 7); the "week" command starts it at 0
};
inline WeekState week;

} // namespace views
