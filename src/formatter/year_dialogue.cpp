/*
 * Puts VSK's questions on screen and reads the answers through the VSK prompt line. AskYear
 * repeats until the answer is a valid year or empty, and it fills the caller's YearCalendar only
 * on success. AskMovingHolidays overwrites the month and day of each table entry from
 * kFirstMovingHoliday to kHolidayCount.
 */
#include "formatter/year_dialogue.h"

#include "console/vsk_prompt_line.h"
#include "platform/screen.h"
#include "state/console_state.h"

namespace formatter {

using namespace platform;

namespace {

// maxLength caps what can be typed; insert mode follows the console state.
std::string Ask(int maxLength) {
  std::string answer;
  console::VskPromptLine(answer, maxLength, console::state.InsertMode);
  return answer;
}

} // namespace

bool AskYear(YearCalendar& cal) {
  bool refused = false;
  for (;;) {
    ClrScr();
    if (refused) {
      // Kept on the screen of the next try, so the user sees why the year was asked again.
      GotoXY(1, 3);
      Write("must be number between 1988 and 3000!");
    }
    GotoXY(11, 2);
    Write("What year are you formatting (or enter to exit): ");
    const std::string text = Ask(4);
    // An empty answer is the only way out other than a valid year.
    if (text.empty()) return false;
    if (ParseYear(text) != 0) {
      cal = MakeYearCalendar(text);
      return true;
    }
    refused = true;
  }
}

void AskMovingHolidays(HolidayTable& holidays) {
  for (int n = kFirstMovingHoliday; n <= kHolidayCount; ++n) {
    HolidayEntry& entry = holidays[n];
    ClrScr();
    for (int month = 1; month <= 12; ++month) {
      GotoXY(1, 9 + month);
      Write(std::to_string(month));
      GotoXY(14, 9 + month);
      Write(kMonthNamesUpper[month]);
    }
    WriteLn();
    WriteLn();
    WriteLn();
    Write("Enter Month # for " + entry.name + ": ");
    entry.month = ParseMonthAnswer(Ask(2));
    // The day is cleared before the month test, so an entry refused at its month keeps no older
    // day.
    entry.day = 0;
    if (entry.month == 0) continue;
    WriteLn();
    WriteLn();
    Write("Enter Day # for " + entry.name + ": ");
    entry.day = ParseDayAnswer(Ask(2));
    // A refused day also clears the month, so an entry holds both or neither.
    if (entry.day == 0) entry.month = 0;
  }
  ClrScr();
}

} // namespace formatter
