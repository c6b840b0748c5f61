// The small help screens of the tools: file reader, clipboard, index utility, directory.
#include <string>

#include "console/screen_context.h"
#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"

namespace help {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

void ShowFileReadHelp() {
  // This is the only help here that saves the whole screen and puts it back after the key, so its
  // caller has nothing to redraw.
  const console::ScreenSave saved = console::SaveWholeScreen();
  platform::ClrScr();
  platform::Window(10, 5, 70, 20);
  TextColor(14);
  GotoXY(1, 5);
  for (const char* line : {"file read help", "", "You enter in file path and name to read",
                           "Then if found , you move blue bar", "  with arrow keys and PGUP,PGDN",
                           "", "Press <ENTER> TO CLIP TO BUFFER", "Escape gets you out", "",
                           "Then you can paste page with 'clip' Import"})
    WriteLn(line);
  // The prompt's colour number is chosen by whether the display is monochrome.
  TextColor(platform::Monochrome() ? 14 : 12);
  Write("press any key to continue");
  platform::ReadWholeKey();
  console::RestoreWholeScreen(saved);
}

// Makes a frame. The outer window is cleared with one background, then a window inside it is
// cleared with another. That leaves a border two columns wide at the sides (13 to 15, 65 to 67)
// and one row deep at the top and bottom.
void ShowClipboardHelp() {
  const bool mono = platform::Monochrome();
  platform::Window(13, 4, 67, 23);
  TextBackground(15);
  platform::ClrScr();
  platform::Window(15, 5, 65, 22);
  TextBackground(0);
  platform::ClrScr();
  GotoXY(10, 2);
  TextColor(14);
  WriteLn("HELP FOR CLIPBOARD");
  TextColor(mono ? 7 : 11);
  for (const char* line :
       {"Paste     paste the clipboard line to this page",
        "Change    to type in the one line clipboard",
        "             (you can enter a line number to clip)",
        "Get Page  copies the current Day Page", "Add Page  pastes copied page to current day",
        "          (will overwrite current page)", "File Get  imports text from a DOS text-FILE  ",
        "                            (has file reader)",
        "Import    pastes the last file page you copied",
        "\"Exit\"    to return to main Kalmote menu", ""})
    WriteLn(line);
  TextColor(mono ? 14 : 12);
  Write("press any key to exit");
  // The window and colours are left as set here; restoring them is the caller's work.
  platform::ReadWholeKey();
}

// Takes its colours from the user's settings in colours::state. The inner window is not cleared
// again, so it only narrows the text inside the cleared area.
void ShowIndexHelp() {
  TextBackground(colours::state.PageBackground);
  TextColor(colours::state.TextColour);
  platform::Window(4, 2, 75, 21);
  platform::ClrScr();
  platform::Window(6, 4, 73, 18);
  WriteLn("INDEX HELP");
  WriteLn();
  WriteLn();
  TextColor(14);
  for (const char* line :
       {"All --This insures complete up to date index for the",
        "   book: every topic is looked for again on every day",
        "Topic --Index a new topic or redo an old one",
        "   press <esc> during indexing to cut short",
        "Delete --Delete one topic (you choose number from menu)",
        "Insure --Insures all data for session has been", "   written to the index files on disk",
        "Print --Prints a book of all file topics", ""})
    WriteLn(line);
  // The first letter is written in one colour and the rest in another.
  Write("P");
  TextColor(15);
  Write("ress any key to exit");
  // The cursor is parked at the window's corner while the key is awaited.
  GotoXY(1, 1);
  platform::ReadWholeKey();
}

// Neither saves nor clears anything: the lines are drawn over whatever the window already shows.
void ShowDirectoryHelp() {
  platform::Window(10, 5, 70, 20);
  TextColor(14);
  GotoXY(1, 4);
  // Linux has no drive letters: a directory is named by its full path.
  for (const char* line :
       {"DIRECTORY UTILITY HELP", "Enter in directory to read", "NOT the file name",
        "Include full path (/ or ~)", "ONLY files list will be shown"})
    WriteLn(line);
  // Row 10 leaves one blank row below the five lines that start at row 4.
  GotoXY(1, 10);
  TextColor(platform::Monochrome() ? 14 : 12);
  Write("press any key to continue");
  platform::ReadWholeKey();
}

} // namespace help
