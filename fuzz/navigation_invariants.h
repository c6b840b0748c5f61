// What must hold for any navigation command in any book of a common or a leap year: a day it
// chooses to load lies inside its file of the book in use. Shared by the fuzz
// target and the unit test that replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "commands/navigation.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "program_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/date_tables.h"
#include "store/record_layout.h"

namespace fuzzing {

// The first byte chooses the leap year and the book, the rest is the command as typed (the
// prompt takes 70 characters).
inline std::string NavigationInvariantViolation(std::string_view input) {
  testing_support::ResetProgramState();
  const unsigned char choice = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  std::string command(input.empty() ? std::string_view() : input.substr(1, 70));
  const int leap = choice & 1;
  const char* books[3] = {"appointments", "journal", "diary"};
  auto& nav = commands::nav;
  auto& startup = shell::startup;
  startup.DataYear = leap ? 2028 : 2027;
  startup.LeapFlag = leap;
  platform::DateTime today;
  today.year = startup.DataYear;
  today.month = 3;
  today.day = 15;
  today.weekday = platform::WeekdayOf(today.year, today.month, today.day);
  platform::SetClock(today);
  startup.TodayYear = today.year;
  startup.TodayMonth = today.month;
  startup.TodayDay = today.day;
  store::SetMonthLengths(leap);
  store::BuildDateTables();
  nav.FileKind = books[(choice >> 1) % 3];
  nav.CurrentDay = 1;
  nav.FileNumber = 2 * store::BookNumber(nav.FileKind) - 1;
  // "swap" asks for another data directory on the disk: no parser input.
  if (command.find("sw") != std::string::npos) return "";
  nav.CommandText = command;
  shell::flags.CommandTyped = true;
  platform::UseHeadless().Script(std::string(8, '\r'));
  bool ended = true;
  try {
    commands::ParseNavigation();
  } catch (const platform::KeysExhausted&) {
    ended = false; // a screen on the way wanted more keys than were typed
  }
  platform::SetClock(std::nullopt);
  // Only a command that chose a day to load has a target (a refused one keeps the prompt).
  if (!ended || shell::flags.AwaitCommand || shell::flags.NoPageToLoad) return "";
  if (nav.FileNumber < 1 || nav.FileNumber > 6) return "file number";
  const int records = nav.FileNumber % 2 == 1 ? store::FirstHalfDays(leap)
                                              : 365 + leap - store::FirstHalfDays(leap);
  if (nav.TargetDay < 1 || nav.TargetDay > records) return "target day outside its file";
  if (store::BookOfFileNumber(nav.FileNumber) != store::BookNumber(nav.FileKind))
    return "file of another book";
  return "";
}

} // namespace fuzzing
