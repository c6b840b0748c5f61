// The start-up sequence of kal: configuration, data directory, tables, today, topic indexes.
#pragma once

#include <string>

namespace shell {

// Leaves QuitRequested set when the user quit in a dialog.
void StartUp(bool forceConfigDialog);

// Today as the command that goes to it ("jan  5") and as the calendar's day text (" 5 ").
std::string TodayCommandText(int month, int day);
std::string TodayDayText(int day);

}  // namespace shell
