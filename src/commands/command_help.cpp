/*
 * Draws the command help screen and waits for one key. It first clears the whole screen in the
 * current book's background with a title at the right. It then opens a page-coloured window at
 * columns 7 to 64 and writes the edit words, the date-move line chosen by menu bar mode, the table
 * of command rows and the function keys. The text attribute is saved before drawing and put back
 * after the key. The window is then set to rows 17 to 25 of the full width, not to what it was
 * before.
 */
#include "commands/command_help.h"

#include <cstdint>
#include <string_view>

#include "platform/colour_numbers.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/shell_state.h"

namespace commands {
namespace {

using namespace platform::colour;

// One line of the table: its 1-based row inside the help window, the word written at column 1 in
// wordColour (white unless given), and the description at column 26.
struct HelpRow {
  int row;
  std::string_view word;
  std::string_view description;
  int wordColour = kWhite;
};

// The command words with what they do; row 4 (moving to a day) depends on the prompt in use.
constexpr HelpRow kRows[] = {
    {3, "quit", "ends program"},
    {5, "today", "today's day"},
    {6, "list", "to Jan 1"},
    {7, "calendar", "display calendar"},
    {8, "HOME END", "fwd/back 1 week"},
    {9, "PGDN  PGUP", "change day"},
    {10, "appointments", "move to appointments"},
    {11, "diary", "move to diary"},
    {12, "journal", "move to journal"},
    {13, "CTRL-PGUP  CTRL-PGDN", "switch files"},
    {14, "clip", "calls clipboard "},
    {15, "search", "smart search", kYellow},
    {16, "settings, print settings", "search, export settings"},
    {17, "week", "week at glance"},
    {18, "index", "index utility", kYellow},
    {19, "swap", "change year"},
    {22, "directory", "dos directory"},
};

// A monochrome adapter and a startup setting with colour display off both count as monochrome
// here; either one turns the light green of F10 and P to white.
bool MonochromeScreen() { return platform::Monochrome() || !shell::startup.ColourDisplay; }

void WriteAt(int col, int row, std::string_view text, int colour) {
  platform::GotoXY(col, row);
  platform::TextColor(colour);
  platform::Write(text);
}

} // namespace

void ShowCommandHelp() {
  using platform::TextColor;
  using platform::Write;
  // Kept so that the colours the caller drew with come back once the key has been read.
  const std::uint8_t attr = platform::TextAttr;
  const bool mono = MonochromeScreen();

  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  platform::TextBackground(colours::state.BookBackground);
  platform::ClrScr();
  platform::GotoXY(65, 11);
  Write("Kalmote   Help");

  platform::Window(7, 1, 64, 25);
  TextColor(kWhite);
  platform::TextBackground(colours::state.PageBackground);
  platform::ClrScr();

  // The edit words run on past the window's edge: "highlight" wraps onto row 2.
  WriteAt(1, 1, "add    ", kYellow);
  WriteAt(8, 1, "move   clip   delete   replace    insert   erase   highlight", kWhite);
  // Only row 4 depends on menu bar mode, the switch that the OPTIONS Menu bar item flips.
  if (console::state.MenuBarMode)
    WriteAt(1, 4, "from DATE, jan 3  jun 1", kWhite);
  else
    WriteAt(1, 4, "jan 3   jun 1  +1  -20", kWhite);
  WriteAt(40, 4, "moves to a day", kWhite);
  for (const HelpRow& r : kRows) {
    WriteAt(1, r.row, r.word, r.wordColour);
    WriteAt(26, r.row, r.description, kWhite);
  }
  WriteAt(1, 20, "F10", mono ? kWhite : kLightGreen);
  WriteAt(26, 20, "Program Status", kWhite);
  WriteAt(1, 21, "F1", kLightGreen);
  WriteAt(26, 21, "help system", kLightGreen);
  // kBlink is added to the colour number, so the P blinks, in white on a monochrome screen.
  WriteAt(1, 23, "P", (mono ? kWhite : kLightGreen) + kBlink);
  WriteAt(2, 23, "ress any key.....", kWhite);

  platform::GotoXY(1, 1);
  // Any key closes the screen; an extended key's second byte goes with it.
  platform::ReadWholeKey();

  platform::TextAttr = attr;
  platform::Window(1, 17, 80, 25);
}

} // namespace commands
