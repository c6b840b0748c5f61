// The current location and the command texts shared by everything that navigates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace commands {

inline constexpr std::array<const char*, 12> ShortMonthName = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

struct NavigationState {
  std::string FileKind = "appointments"; // the current book: "appointments", "journal", "diary"
  int FileNumber = 1;                    // 1..6, the year data file of the current page
  std::int32_t TargetDay = 1;            // record number of the current page in that file
  std::int32_t CurrentDay = 1;           // its day of the year
  std::int16_t DayOfYear = 1;            // the day of the year kept for the topic index
  std::string CommandText;               // the command being interpreted (up to 255)
  std::string PendingCommand;            // a command waiting for the parser's next turn
  std::string DayPageCommand;            // a command handed on to the day page prompt
  std::string TodayText;                 // today as a command, e.g. "jan  5"
  std::array<int, 12> MonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Requests to the parser.
  bool SearchRequested = false; // take "search" as the command
  bool SwapRequested = false;   // take "swap" as the command
  bool GoToCommand = false;     // take PendingCommand as the command
  bool IndexRequested = false;  // take "index" as the command
  bool SettingsCommand = false; // take PendingCommand (a "set" command) as the command
  bool SwapYear = false;        // a change of year is in progress
  bool TopicRequested = false;  // the index utility starts with the topic request
};
inline NavigationState nav;

} // namespace commands
