// Program-wide state of kal's shell: the main-loop flags and what start-up learns (the data
// directory, the data year, today's date, the month tables).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// The flags that steer the main loop. No module calls the main loop; they return to it with
// these set.
struct MainFlags {
  bool QuitRequested = false;               // end the program after the current step
  bool LeaveDayPage = false;                // the day page command cycle is over
  bool AwaitCommand = false;                // keep reading commands at the prompt
  bool ListAlert = false;                   // last command refused: list full or empty
  bool CommandTyped = false;                // CommandText holds a command typed at the day prompt
  bool WeekViewPending = false;             // the week at a glance is running
  bool FirstPageLoad = false;               // start-up: first command is today, page still to load
  bool RunSearch = false;                   // run the search driver before the next command
  bool CalendarRequested = false;           // show the calendar
  bool IndexUtilityRequested = false;       // run the topic index utility
  bool OptionsRequested = false;            // run the search, export and print options
  bool PageModified = false;                // the loaded day page differs from its record
  bool EntriesChanged = false;              // entries changed since the page was loaded
  bool NoPageToLoad = false;                // the last command chose no new day
  bool CleanExit = false;                   // ending in an orderly way: no index warning
  bool IndexIntact = true;                  // no topic index file is suspected damaged
  std::array<bool, 3> IndexUpdatePending{}; // per book: index in memory differs from its file
  // Why an error stop ended the program, said again once the terminal is back: the screen that
  // showed it is gone by then. Lines ended by a line feed.
  std::string EndReason;
};
inline MainFlags flags;

// What start-up reads and computes.
struct StartupState {
  std::string DataPath = "./";            // directory of the year data files, ends in "/"
  std::string ConfiguredDataPath = "./";  // the copy written to line 1 of calnew2.cfg
  std::string ConfigFile = "calnew2.cfg"; // the start-up file read and written
  bool ColourDisplay = true;              // line 2 of calnew2.cfg was "c"
  bool ConfigInvalid = false;             // calnew2.cfg is to be rewritten in full
  // calnew2.cfg's lines as read once for a start (store::KeepStartupConfig), until the file is
  // written or the start is done; none: the file is read when asked.
  std::optional<std::vector<std::string>> ConfigLinesKept;
  int DataYear = 0;                // year of the data set (record 1 of calendy.dat)
  int LeapFlag = 0;                // 0 or 1, from DataYear
  bool DataYearIsThisYear = false; // DataYear equals today's year
  int TodayYear = 0, TodayMonth = 0, TodayDay = 0, TodayWeekday = 0;
  std::string TodayMonthName; // long form, e.g. "January"
  std::string TodayDayText;   // " 5 " or "13 "
  std::string SettingsFile;   // the user's settings file, kept up to date; "" keeps none
  std::string SettingsKept;   // the settings as that file holds them (read or last written)
  std::string SettingsNotice; // what was wrong with the file, for the status screen; "" if fine
};
inline StartupState startup;

} // namespace shell
