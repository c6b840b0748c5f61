#include "commands/menu_sets.h"

#include "colours/colour_names.h"
#include "commands/navigation_state.h"
#include "console/console_state.h"
#include "shell/state.h"

namespace commands {
namespace {

constexpr std::size_t kDescriptionWidth = 50;

Menu MakeMenu(std::string title, int column,
              std::initializer_list<std::pair<const char*, std::string>> items) {
  Menu menu{std::move(title), column, {}};
  for (const auto& [text, description] : items) {
    menu.items.push_back({text, description.substr(0, kDescriptionWidth)});
  }
  return menu;
}

std::vector<Menu> MainBar() {
  const std::string year = std::to_string(shell::startup.DataYear);
  const std::string& book = nav.FileKind;
  const bool highlightPrompts = console::state.HighlightPrompts;
  const bool menuBarMode = console::state.MenuBarMode;
  return {
      MakeMenu(" FILES    ", 7,
               {{" Appoint  ", "Appointments moves to this day in appointment file"},
                {" Diary    ", "Diary moves to this day in diary file"},
                {" Journal  ", "Journal moves to this day in journal file"},
                {" Calendar ", "Calendar displays calendar for " + year},
                {" Swap     ", "Swap to another year if installed"},
                {" File dir ", "File dir shows filenames in a given DOS directory"},
                {" Quit     ", "Quit exits Kalmote"}}),
      MakeMenu(" EDIT     ", 27,
               {{" Add      ", "Add lines of data to current page"},
                {" Insert   ", "Insert a line of data on current page"},
                {" Replace  ", "Replace a line of data on current page"},
                {" Delete   ", "Delete a line of data on current page"},
                {" Move     ", "Move a line of data on current page"},
                {" Erase    ", "Erase entire data on current page"},
                {" Highlght ", "Highlight a line of data on current page"}}),
      MakeMenu(" MODE     ", 47,
               {{" Date     ", "Date moves to given date ex: jan 5, oct 10"},
                {" Search   ", "Search the " + year + " " + book + " file "},
                {" Index    ", "Index to speed searches and print reports"},
                {" Clip     ", "Clip allows copy and paste of data between days"},
                {" Week     ", "Week shows a week's data from current day"},
                {" Today    ", "Today moves to real-time day in current year"},
                {" List     ", "List moves to Jan 1 page in current year"}}),
      // High set and Menu bar name the state the item switches to.
      MakeMenu(" OPTIONS  ", 67,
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

std::vector<Menu> IndexMenu() {
  const std::string year = std::to_string(shell::startup.DataYear);
  const std::string& book = nav.FileKind;
  return {MakeMenu(" INDEX    ", 30,
                   {{" All      ", "All re-indexes " + year + " " + book + " index (automatic)"},
                    {" Topic    ", "Topic adds or redoes an index topic"},
                    {" Delete   ", "Deletes a topic from " + book + " index"},
                    {" Insure   ", "Insure disk is up to date (automatic) "},
                    {" Print    ", " Print a book by index topic"},
                    {" Exit     ", " Exit returns to Kalmote main program"}})};
}

std::vector<Menu> ClipboardMenu() {
  return {MakeMenu(" CLIPBOARD", 30,
                   {{" Paste    ", "Paste current clipboard line to current day"},
                    {" Change   ", "Enter a line of text to the clipboard"},
                    {" Get Page ", "Copy the current page into clipboard"},
                    {" Add Page ", "Paste current clipboard Page onto current day"},
                    {" File Get ", "Copy lines from an external text file to Kalmote"},
                    {" Import   ", "Paste current file clipboard onto current day"},
                    {" Exit     ", "Exit to main Kalmote menu"}})};
}

Menu ColourMenu(const char* title, int column, const std::array<std::string, 6>& names,
                const std::string& lead) {
  Menu menu{title, column, {}};
  for (const std::string& name : names) {
    menu.items.push_back({name, (lead + name + " (ESC=exit)").substr(0, kDescriptionWidth)});
  }
  return menu;
}

std::vector<Menu> ColourBar() {
  const auto& backs = colours::names.BackgroundName;
  const auto& fores = colours::names.ForegroundName;
  return {
      MakeMenu(" OPTIONS  ", 3,
               {{" factory  ", "Recall factory color settings (ESC=exit)"},
                {" mono     ", "Set system to monochrome (ESC=exit)"},
                {" recall   ", "Restore current program colors (ESC=exit)"},
                {" exit     ", "Exit to Main Program"}}),
      ColourMenu(" Appoint  ", 17, backs, "Set Appointments backgrnd to "),
      ColourMenu(" Diary    ", 27, backs, "Set the Diary backgrnd to "),
      ColourMenu(" Journal  ", 37, backs, "Set the Journal backgrnd to "),
      ColourMenu(" Back     ", 47, backs, "Set the Main Background to "),
      ColourMenu(" Prompt", 57, fores, "Set the Prompt Foreground to "),
      ColourMenu(" Data     ", 65, fores, "Set the Data   Foreground to "),
  };
}

} // namespace

std::vector<Menu> BuildMenuSet(int set) {
  switch (set) {
  case 1:
    return MainBar();
  case 2:
    return IndexMenu();
  case 3:
    return ClipboardMenu();
  case 4:
    return ColourBar();
  default:
    return {};
  }
}

} // namespace commands
