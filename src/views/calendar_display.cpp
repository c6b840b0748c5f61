/*
 * Shows the calendar file on the full screen, one line per row, and pauses for a key at the end of
 * each screen. Each line passes through ShownPart and MarkedColumn, and one CalendarMarking is
 * kept across the whole file, so at most one date is highlighted. Esc or E at a pause, the end
 * line, a read failure or the end of the file stop the loop; unless an end key stopped it, a
 * closing prompt waits for a key before the command text is emptied.
 */
#include "views/calendar_display.h"

#include <string>

#include "console/key_reader.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "views/calendar_marking.h"

namespace views {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;

constexpr int kBlack = 0, kGreen = 2, kLightGrey = 7;
constexpr int kFirstPromptLine = 19; // the first screen shows 18 lines, below an empty row
constexpr int kLinesPerScreen = 20;  // every later screen, from its top row
constexpr int kPromptColumn = 20;

bool MonochromeScreen() { return platform::Monochrome() || !shell::startup.ColourDisplay; }

bool EndsDisplay(char key) { return key == platform::key::Esc || key == 'E' || key == 'e'; }

// A key, an extended key counting as its scan code.
char ReadCalendarKey() {
  const char key = console::GetKey(console::KeyModeNormal);
  // An extended key reads as 0, and its scan code is returned in its place so that callers can
  // list it among the accepted keys.
  return key == 0 ? static_cast<char>(console::state.LastScanCode) : key;
}

char WaitForOneOf(std::string_view accepted) {
  for (;;) {
    const char key = ReadCalendarKey();
    // Key 0 is never accepted, so a zero scan code is passed over like any key that is not listed.
    if (key != 0 && accepted.find(key) != std::string_view::npos) return key;
  }
}

void UseMessageColours() {
  TextColor(colours::state.TextColour);
  if (!MonochromeScreen()) TextBackground(colours::state.BookBackground);
}

void UseCalendarColours() {
  TextColor(colours::state.CalendarColour);
  TextBackground(kBlack);
}

// One line on its own row, cut to the row: a longer line never wraps into the next one.
void ShowLine(std::string_view shown, std::size_t markedColumn, int row) {
  GotoXY(1, row);
  UseCalendarColours();
  if (markedColumn == 0) {
    Write(shown);
    return;
  }
  // markedColumn is 1-based: for 5, the first four characters are shown plain, characters 5 and 6
  // are highlighted and the rest follow from 7 on. std::min keeps substr from starting past the
  // end of a short line.
  Write(shown.substr(0, markedColumn - 1));
  if (MonochromeScreen()) {
    // Reverse video: on a terminal without colours white and light cyan look alike.
    TextColor(kBlack);
    TextBackground(kLightGrey);
  } else {
    TextColor(kBlack);
    TextBackground(kGreen);
  }
  Write(shown.substr(markedColumn - 1, 2));
  UseCalendarColours();
  Write(shown.substr(std::min(shown.size(), markedColumn + 1)));
}

void NoCalendarData() {
  platform::WriteLn("no calendar display data");
  platform::WriteLn("Press any key to continue");
  TextColor(colours::state.TextColour);
  TextBackground(colours::state.BookBackground);
  console::GetKey(console::KeyModeNormal);
}

bool PromptLine(int counter) {
  return counter >= kFirstPromptLine && (counter - kFirstPromptLine) % kLinesPerScreen == 0;
}

} // namespace

void ShowCalendar() {
  shell::flags.CalendarRequested = false;
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  UseCalendarColours();
  platform::ClrScr();

  platform::TextFile file;
  const bool opened =
      file.OpenRead(shell::startup.DataPath + kCalendarFileName) == platform::io::Ok;
  // An empty file is treated the same as one that cannot be opened.
  if (!opened || file.Eof()) {
    file.Close();
    NoCalendarData();
    commands::nav.CommandText.clear();
    return;
  }

  const TodayInCalendar today{shell::startup.TodayMonthName, shell::startup.TodayDayText,
                              shell::startup.DataYearIsThisYear};
  CalendarMarking marking;
  char lastKey = ' ';
  int counter = 1;
  int row = 2; // the calendar starts below an empty row
  std::string line;
  for (;;) {
    if (file.ReadLine(line) != platform::io::Ok) break;
    if (line.size() > kLongestReadLine) line.resize(kLongestReadLine);
    if (PromptLine(counter)) {
      UseMessageColours();
      GotoXY(kPromptColumn, row);
      Write("press enter for more or <ESC>");
      UseCalendarColours();
      lastKey = WaitForOneOf("\r\x1b Ee");
      platform::ClrScr();
      row = 1;
    }
    // The key is tested after the prompt, so Esc at the prompt stops before the line just read is
    // shown.
    if (EndsDisplay(lastKey) || IsEndLine(line)) break;
    const std::string_view shown = ShownPart(line);
    ShowLine(shown, MarkedColumn(shown, today, marking), row);
    ++row;
    ++counter;
    if (file.Eof()) break;
  }
  file.Close();

  UseMessageColours();
  GotoXY(kPromptColumn, row + 1);
  // After Esc or E the display ends at once; otherwise the closing prompt waits for Enter, Esc or
  // space.
  if (!EndsDisplay(lastKey)) {
    Write("<ESC> to exit");
    WaitForOneOf("\r\x1b ");
  }
  TextColor(colours::state.TextColour);
  TextBackground(kBlack);
  GotoXY(1, 7);
  commands::nav.CommandText.clear();
}

} // namespace views
