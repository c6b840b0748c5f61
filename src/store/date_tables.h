// The month lengths of the data year and today's date as a command, built at start-up.
#pragma once

#include <string>

namespace store {

// Sets MonthLength from the leap flag of the data year (February 28 + leap).
void SetMonthLengths(int leapFlag);

// Today as a navigation command: short month name, a blank, the day right-aligned in two
// places ("jan  5", "dec 13"). A month outside 1..12 gives an empty text.
std::string TodayCommand(int month, int day);

// Both of the above from shell::startup (LeapFlag, TodayMonth, TodayDay) into commands::nav.
void BuildDateTables();

} // namespace store
