// F1 anywhere else: the list of commands.
#include <string>

#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"

namespace help {
namespace {

using platform::GotoXY;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

struct HelpRow {
  const char* word;
  const char* description;
};

// GotoXY on the current row lines every description up at one column, however long the word is.
// The words used fit before column 26, or before column 40 where that is passed.
void WriteRow(const HelpRow& row, int descriptionCol = 26) {
  Write(row.word);
  GotoXY(descriptionCol, platform::WhereY());
  WriteLn(row.description);
}

} // namespace

// Draws two layers. First the full screen is cleared with the book background and the title goes
// at column 65. Then a window from column 7 to 64 is cleared black for the list, which leaves the
// title showing to its right.
void ShowMainHelp() {
  const bool mono = platform::Monochrome();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  platform::TextBackground(colours::state.BookBackground);
  platform::ClrScr();
  GotoXY(65, 11);
  Write("Kalmote Help");

  platform::Window(7, 1, 64, 25);
  platform::TextBackground(0);
  TextColor(15);
  platform::ClrScr();
  TextColor(14);
  Write("add    ");
  TextColor(15);
  WriteLn("move   clip   delete   replace    insert   erase   highlight");
  // In menu bar mode a blank line replaces the escape hint, so the rows below stay in place.
  if (console::state.MenuBarMode) {
    WriteLn();
  } else {
    TextColor(14);
    WriteLn("ESCAPE KEY FROM PROMPT RESTORES MENU");
    TextColor(15);
  }
  WriteRow({"quit", "ends program"});
  // The moving example depends on the menu bar mode. Its longer word needs the description column
  // moved out to 40.
  WriteRow({console::state.MenuBarMode ? "from DATE, jan 3  jun 1" : "jan 3   jun 1  +1  -20",
            "moves to a day"},
           40);
  for (const HelpRow& row : {HelpRow{"today", "today's day"},
                             {"list", "to Jan 1"},
                             {"calendar", "display calendar"},
                             {"HOME END", "fwd/back 1 week"},
                             {"PGDN  PGUP", "change day"},
                             {"appointments", "go to appointments"},
                             {"diary", "go to diary"},
                             {"journal", "go to journal"},
                             {"CTRL-PGUP  CTRL-PGDN", "switch files"},
                             {"clip", "calls clipboard "}})
    WriteRow(row);
  // The word is written highlighted first; WriteRow with an empty word then puts the description
  // at column 26 on the same line.
  TextColor(14);
  Write("search");
  TextColor(15);
  WriteRow({"", "smart search"});
  WriteRow({"settings, print settings", "search, export settings"});
  WriteRow({"week", "week at glance"});
  TextColor(14);
  Write("index");
  TextColor(15);
  WriteRow({"", "index utility"});
  WriteRow({"swap", "change year"});
  TextColor(mono ? 15 : 10);
  Write("F10");
  TextColor(15);
  WriteRow({"", "Program Status"});
  TextColor(10);
  Write("F1");
  TextColor(15);
  WriteRow({"", "help system"});
  WriteRow({"directory", "dos directory"});
  // Only the first letter of the prompt takes this colour number, which depends on the display
  // type.
  TextColor(mono ? 143 : 138);
  Write("P");
  TextColor(15);
  Write("ress any key.....");
  GotoXY(1, 1);
  platform::ReadWholeKey();
  // On return only the background is set back to the book background; the text colour stays as
  // last set.
  platform::TextBackground(colours::state.BookBackground);
}

} // namespace help
