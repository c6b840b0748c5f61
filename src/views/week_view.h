// The week at a glance: seven days side by side, drawn one main-loop turn at a time.
#pragma once

namespace views {

// Draws the day just loaded into its cell and moves the location one day on. After the seventh
// day, at the end of the year, or when a key is waiting, it ends the view and waits for a key;
// the navigation keys then become the next command.
void WeekViewStep();

} // namespace views
