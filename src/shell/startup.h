// The start-up sequence of kal: configuration, data directory, tables, today, topic indexes.
#pragma once

#include <string>

namespace shell {

// Leaves QuitRequested set when the user quit in a dialog.
void StartUp(bool forceConfigDialog);

// The directory of today's year beside the configured one that start-up opens instead of it
// ("" when none).
std::string TodaysYearBeside(const std::string& configured, int todayYear);

// Today as the calendar's day text: " 5 ", "13 ".
std::string TodayDayText(int day);

} // namespace shell
