/*
 * Builds the four menus of the main bar from current state on each call. The year in the FILES,
 * MODE and OPTIONS descriptions comes from DataYear, and the book name comes from nav.FileKind.
 * The High set and Menu bar descriptions name the opposite of the two console switches, the state
 * the item would switch to. Each label, trimmed and lower-cased, is the command that RunMenuBar in
 * day_prompt.cpp sorts, so renaming a label changes the command it gives.
 */
#include "commands/menu_sets.h"

#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace commands {

// Returned by value and built anew each time, so a change of year, book or switch shows the next
// time the bar opens.
std::vector<console::Menu> MainMenuBar() {
  // DataYear becomes decimal text once and is used in three descriptions.
  const std::string year = std::to_string(shell::startup.DataYear);
  const std::string& book = nav.FileKind;
  const bool highlightPrompts = console::state.HighlightPrompts;
  const bool menuBarMode = console::state.MenuBarMode;
  // The labels are padded to ten characters, and each second string is that item's description.
  return {
      console::MakeMenu(" FILES    ", 7,
                        {{" Appoint  ", "Appointments moves to this day in appointment file"},
                         {" Diary    ", "Diary moves to this day in diary file"},
                         {" Journal  ", "Journal moves to this day in journal file"},
                         {" Calendar ", "Calendar displays calendar for " + year},
                         {" Swap     ", "Swap to another year if installed"},
                         {" File dir ", "File dir shows filenames in a given DOS directory"},
                         {" Quit     ", "Quit exits Kalmote"}}),
      console::MakeMenu(" EDIT     ", 27,
                        {{" Add      ", "Add lines of data to current page"},
                         {" Insert   ", "Insert a line of data on current page"},
                         {" Replace  ", "Replace a line of data on current page"},
                         {" Delete   ", "Delete a line of data on current page"},
                         {" Move     ", "Move a line of data on current page"},
                         {" Erase    ", "Erase entire data on current page"},
                         {" Highlght ", "Highlight a line of data on current page"}}),
      console::MakeMenu(" MODE     ", 47,
                        {{" Date     ", "Date moves to given date ex: jan 5, oct 10"},
                         {" Search   ", "Search the " + year + " " + book + " file "},
                         {" Index    ", "Index to speed searches and print reports"},
                         {" Clip     ", "Clip allows copy and paste of data between days"},
                         {" Week     ", "Week shows a week's data from current day"},
                         {" Today    ", "Today moves to real-time day in current year"},
                         {" List     ", "List moves to Jan 1 page in current year"}}),
      // High set and Menu bar name the state the item switches to.
      console::MakeMenu(
          " OPTIONS  ", 67,
          {{" Settings ", "Settings for searches (print and export options)"},
           {" Printset ", "Print set adjusts number page lines for printing"},
           {" High set ", std::string("High set keeps \"highlight\" prompts ") +
                              (highlightPrompts ? "off" : "on")},
           {" Menu bar ",
            std::string("Menu bar setting to always ") + (menuBarMode ? "off" : "on")},
           {" Info     ", "Info on " + year + " " + book + " and Clock   (F10 hotkey)"},
           {" Key note ", "HOME/END=new week PGUP/PGDN=new day CTRL-PGDN=file"},
           {" Color    ", "You can decide what colors Kalmote displays"}}),
  };
}

} // namespace commands
