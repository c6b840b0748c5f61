// The start-up sequence of kal: configuration, data directory, tables, today, topic indexes.
#pragma once

#include <string>

namespace shell {

// Leaves QuitRequested set when the user quit in a dialog.
void StartUp(bool forceConfigDialog);

// Today as the calendar's day text: " 5 ", "13 ".
std::string TodayDayText(int day);

} // namespace shell
