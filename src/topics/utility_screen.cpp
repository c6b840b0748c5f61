/*
 * Helpers for the index utility's band of rows 16 to 25. They set the window to that band, turn
 * screen rows into window rows, and build the heading and book number from the startup and
 * navigation state.
 */
#include "topics/utility_screen.h"

#include "console/key_reader.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace topics {

void UseUtilityArea() { platform::Window(1, kAreaTop, platform::kScreenCols, kAreaBottom); }

// Screen row 16 becomes window row 1, and row 20 becomes window row 5.
void AreaGoto(int col, int row) { platform::GotoXY(col, row - kAreaTop + 1); }

void ClearArea() {
  UseUtilityArea();
  platform::TextColor(colours::state.TextColour);
  platform::TextBackground(colours::state.PageBackground);
  platform::ClrScr();
}

void WriteHeading() {
  AreaGoto(1, kAreaTop);
  platform::Write("Index Utility for " + std::to_string(shell::startup.DataYear) + " " +
                  BookName());
}

std::string BookName() { return commands::nav.FileKind; }

int CurrentBook() {
  const int book = store::BookNumber(commands::nav.FileKind);
  // A file kind that names no book from 1 to 3 counts as book 1.
  return book >= 1 && book <= 3 ? book : 1;
}

void WaitForAnyKey() { console::GetKey(console::KeyModeNormal); }

} // namespace topics
