// The day page command prompt: reads one command (typed, waiting, or chosen from the menu bar)
// and sorts it into an edit code, a request for the main loop, or an error.
#include "commands/day_prompt.h"

#include <array>
#include <string_view>

#include "colours/colour_screen.h"
#include "commands/day_words.h"
#include "commands/menu_sets.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/menu_bar.h"
#include "console/text_routines.h"
#include "dialogue/startup_dialogue.h"
#include "help/status_screen.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "state/week_state.h"
#include "store/record_layout.h"
#include "topics/index_upkeep.h"
#include "views/day_page_display.h"

namespace commands {

namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// Indexed by edit code: entry k is the word for code k. Only its first three letters are compared,
// so "del", "delete" and "deletion" all give 2, and "clip" matches "clipboard" for 4. Entry 0 is
// never tried, because the loop starts at 1.
constexpr std::array<const char*, 9> EditCommandWord = {
    "", "add", "delete", "move", "clipboard", "replace", "erase", "highlight", "insert"};

// The width of the "Search for:" field.
constexpr std::size_t kSearchFieldWidth = 58;

// Flips menu bar mode, shows the new state on background 4 at rows 4 and 5, and waits for a key.
// The command is emptied and NoPageToLoad is set, so DayPrompt then leaves the day page with no
// page to load.
void ToggleMenuBar(std::string& command) {
  auto& flags = shell::flags;
  flags.NoPageToLoad = true;
  console::state.MenuBarMode = !console::state.MenuBarMode;
  command.clear();
  TextBackground(4);
  TextColor(colours::state.TextColour);
  GotoXY(12, 4);
  Write("Main menu system is now ");
  Write(console::state.MenuBarMode ? "on                                  "
                                   : "off  (USE ESCAPE KEY TO GET IT BACK)");
  GotoXY(12, 5);
  Write("press any key to continue           ");
  Write(std::string(24, ' '));
  TextBackground(colours::state.BookBackground);
  platform::ReadWholeKey();
  GotoXY(1, 1);
}

// Works as ToggleMenuBar does for highlight prompts, with the message at column 31; after the key
// is read, LastScanCode is set to a blank.
void ToggleHighlightPrompts(std::string& command) {
  console::state.HighlightPrompts = !console::state.HighlightPrompts;
  command.clear();
  TextBackground(4);
  TextColor(colours::state.TextColour);
  GotoXY(31, 4);
  Write(" highlight prompts are now ");
  Write(console::state.HighlightPrompts ? "on  " : "off ");
  shell::flags.NoPageToLoad = true;
  GotoXY(31, 5);
  Write("press any key to continue      ");
  TextBackground(colours::state.BookBackground);
  platform::ReadWholeKey();
  GotoXY(1, 1);
  console::state.LastScanCode = ' ';
}

// With the menu bar on, "Date" is the way to type a command.
void ReadTypedCommand(std::string& command) {
  platform::ClrScr();
  // NavKeysAsCommands is on only while this line is read and is cleared before returning, as
  // GetCommand does for its prompt.
  console::state.NavKeysAsCommands = true;
  Write("command: ");
  console::PromptLine(command, 70, console::state.InsertMode);
  console::TrimLower(command);
  console::state.NavKeysAsCommands = false;
}

// Shows the main menu bar and turns the chosen label, lower-cased (for example "file dir"), into a
// command. Menu bar, high set, info and key note act here and leave the command empty. Date asks
// for a typed command only in menu bar mode and otherwise leaves it empty. Every other label
// passes on as its own word, such as "add" or "search".
void RunMenuBar(std::string& command) {
  char key = 0;
  console::ShowMenu(key, command, MainMenuBar(), {.remembered = true, .pasteLeaves = true});
  console::TrimLower(command);
  if (command == "file dir") {
    command = "directory";
  } else if (command == "menu bar") {
    ToggleMenuBar(command);
  } else if (command == "high set") {
    ToggleHighlightPrompts(command);
  } else if (command == "info") {
    help::StatusScreen();
    TextColor(colours::state.TextColour);
    TextBackground(colours::state.PageBackground);
    command.clear();
  } else if (command == "key note") {
    command.clear();
  } else if (command == "date") {
    if (console::state.MenuBarMode) {
      ReadTypedCommand(command);
    } else {
      command.clear();
    }
  }
}

// A command waiting in DayPageCommand is used once and cleared, with nothing drawn. Otherwise, in
// menu bar mode, "menubar" is returned without reading a key, so DayPrompt goes straight into the
// menu. Without menu bar mode a line of up to 70 characters is read.
void GetCommand(std::string& command) {
  auto& nav = commands::nav;
  auto& console = console::state;
  if (!nav.DayPageCommand.empty()) {
    command = nav.DayPageCommand;
    nav.DayPageCommand.clear();
    console::TrimLower(command);
    return;
  }
  platform::ClrScr();
  if (platform::Monochrome()) Write(nav.FileKind + " ");
  console.NavKeysAsCommands = true;
  console.EscGivesMenuBar = true;
  if (console.MenuBarMode) {
    command = "menubar";
  } else {
    Write("command: ");
    console::PromptLine(command, 70, console.InsertMode);
    console::TrimLower(command);
  }
  console.EscGivesMenuBar = false;
  console.NavKeysAsCommands = false;
}

// Fills SearchText. "search" alone opens the field filled with the last search, and typing
// replaces it. "search cats" takes everything from the blank onward instead.
void SearchRequest(std::string& command) {
  auto& nav = commands::nav;
  auto& console = console::state;
  auto& search = search::options;
  nav.PendingCommand.clear();
  console.NavKeysAsCommands = true;
  console.CommandFromKey = false; // only the search field below may set it
  shell::flags.NoPageToLoad = true;
  if (auto blank = command.find(' '); blank == std::string::npos) {
    platform::ClrScr();
    // A longer last request would not fit the field the editor works in.
    search.SearchText = search.LastSearchText.substr(0, kSearchFieldWidth);
    console.ReplaceOnType = true;
    console.SearchPromptActive = true;
    Write("Search for: ");
    WriteLn(search.SearchText);
    WriteLn("<F1>= help");
    // Back two rows to column 13, just after the 12 characters of "Search for: ", because the two
    // WriteLn calls left the cursor below the help line.
    GotoXY(13, platform::WhereY() - 2);
    console::EditLine(search.SearchText, static_cast<int>(search.SearchText.size()),
                      kSearchFieldWidth, console.InsertMode);
    console.SearchPromptActive = false;
    console.ReplaceOnType = false;
  } else {
    search.SearchText = command.substr(blank);
  }
  platform::ClrScr();
  console.NavKeysAsCommands = false;
  console::TrimLower(search.SearchText);
  // When the field set CommandFromKey, its text is queued as a go-to command for the main loop
  // instead of being searched for. An empty search only leaves the day page.
  if (console.CommandFromKey) {
    command.clear();
    nav.GoToCommand = true;
    nav.PendingCommand = search.SearchText;
    search.SearchText.clear();
    shell::flags.LeaveDayPage = true;
    shell::flags.NoPageToLoad = false;
  } else {
    if (!search.SearchText.empty()) {
      nav.SearchRequested = true;
    } else {
      command.clear();
    }
    shell::flags.LeaveDayPage = true;
  }
}

// Runs the colour screen with ColourSampleActive set around it, as ColourScreen requires, giving
// it the day page painter for its sample and the startup config writer. Afterwards a go-to of the
// current book's name is queued, so the main loop loads the day page again in the colours now set.
void ColourRequest() {
  shell::flags.NoPageToLoad = false;
  colours::state.ColourSampleActive = true;
  colours::ColourScreen(views::ShowDayPage, dialogue::WriteStartupConfig);
  colours::state.ColourSampleActive = false;
  nav.GoToCommand = true;
  nav.PendingCommand = nav.FileKind;
  console::state.JumpPending = false;
  shell::flags.LeaveDayPage = true;
  platform::Window(1, 1, 80, 25);
  TextBackground(0);
  platform::ClrScr();
}

void GoTo(const std::string& command) {
  nav.GoToCommand = true;
  shell::flags.LeaveDayPage = true;
  nav.PendingCommand = command;
}

// Book 2 is the journal and book 3 the diary; book 1 and any other number take the appointments
// background.
int BookBackgroundOf(int book) {
  switch (book) {
  case 2:
    return colours::state.JournalBackground;
  case 3:
    return colours::state.DiaryBackground;
  default:
    return colours::state.AppointmentsBackground;
  }
}

// Switches book without a go-to. Changed entries of this day are written into the index first.
// CommandTyped then tells the main loop to use CommandText, which is set here to the book name.
void SwitchBook(std::string_view name) {
  auto& flags = shell::flags;
  flags.LeaveDayPage = true;
  if (flags.EntriesChanged) {
    topics::RefreshDayInIndex();
    flags.EntriesChanged = false;
  }
  flags.CommandTyped = true;
  const int book = store::BookNumber(name);
  nav.FileKind = std::string(name);
  topics::state.CurrentBook = book;
  nav.CommandText = std::string(name);
  platform::Window(1, 1, 80, 25);
  TextColor(colours::state.TextColour);
  TextBackground(BookBackgroundOf(book));
  GotoXY(1, 1);
}

// True when the command begins with any of the short month names, so both "jan 3" and "janx"
// count; the date parser in the main loop decides later.
bool StartsWithMonth(std::string_view command) {
  for (const char* month : ShortMonthName) {
    if (command.starts_with(month)) return true;
  }
  return false;
}

// The rules after search, colours, settings, list and directory.
void SortOtherCommand(const std::string& command) {
  auto& flags = shell::flags;
  // Date-like commands go to the main loop unchanged: a month, a move with + or -, words beginning
  // "hel" or "tod", and day words such as "tomorrow" or "fri".
  if (StartsWithMonth(command) || command.starts_with("-") || command.starts_with("+") ||
      command.starts_with("hel") || command.starts_with("tod") || IsDayWord(command)) {
    GoTo(command);
  } else if (command == "week") {
    flags.WeekViewPending = true;
    flags.LeaveDayPage = true;
    views::week.WeekDayCounter = 0;
  } else if (command == "index") {
    nav.IndexRequested = true;
    flags.LeaveDayPage = true;
  } else if (command.starts_with("top")) {
    nav.TopicRequested = true;
    nav.IndexRequested = true;
    flags.LeaveDayPage = true;
    search::options.TopicRequestText = command;
  } else if (command == "cal" || command == "calendar") {
    flags.CalendarRequested = true;
  } else if (command == "swap") {
    nav.SwapRequested = true;
    flags.LeaveDayPage = true;
  } else if (!command.empty()) {
    // A beginning of a book name switches to that book ("j", "dia", "appoint"), and the first name
    // that matches wins. The empty test above matters because an empty command would match
    // "journal".
    for (std::string_view book : {"journal", "diary", "appointments"}) {
      if (book.starts_with(command)) {
        SwitchBook(book);
        break;
      }
    }
  }
}

} // namespace

// Reads one command and sets flags for it. Each call first clears CommandError, CalendarRequested,
// GoToCommand, IndexRequested and EditCode. On return, LeaveDayPage or CalendarRequested is set
// for the main loop, or EditCode holds 1 to 8, or CommandError is set.
void DayPrompt(std::string& CommandWord) {
  auto& flags = shell::flags;
  auto& console = console::state;
  console.EscGivesMenuBar = false;
  console.NavKeysAsCommands = false;
  dayPrompt.CommandError = false;
  flags.CalendarRequested = false;
  nav.GoToCommand = false;
  nav.IndexRequested = false;
  dayPrompt.EditCode = 0;

  GetCommand(CommandWord);
  // Any command starting "men", including "menubar" from GetCommand, opens the menu bar, and the
  // chosen item replaces the command before the rules below.
  if (CommandWord.starts_with("men")) RunMenuBar(CommandWord);

  if (CommandWord.empty()) {
    flags.LeaveDayPage = true;
    flags.NoPageToLoad = true;
  }
  // These rewrites come before the dispatch: a word starting "ch" becomes "replace" (edit code 5),
  // and one starting "fil" becomes "directory".
  if (CommandWord.starts_with("ch")) CommandWord = "replace";
  // Quit only sets flags; the dispatch below still runs, finds no rule for "quit", and the
  // LeaveDayPage test then returns.
  if (CommandWord == "quit") {
    flags.QuitRequested = true;
    flags.LeaveDayPage = true;
  }
  if (CommandWord.starts_with("fil")) CommandWord = "directory";

  if (CommandWord.starts_with("sea")) {
    SearchRequest(CommandWord);
  } else if (CommandWord.starts_with("col")) {
    ColourRequest();
  } else if (CommandWord.find("set") != std::string::npos) {
    nav.SettingsCommand = true;
    nav.PendingCommand = CommandWord;
    flags.LeaveDayPage = true;
  } else if (CommandWord.starts_with("l") || CommandWord.starts_with("dir")) {
    GoTo(CommandWord);
  } else {
    SortOtherCommand(CommandWord);
  }
  // A command handled above ends here; only what is left is tried as an edit command.
  if (flags.LeaveDayPage || flags.CalendarRequested) return;

  // The first three letters choose the edit code: "ins 2" gives "ins" and code 8. A command
  // shorter than three letters is compared whole, so "cl" matches nothing and is an error.
  const std::string_view word = std::string_view(CommandWord).substr(0, 3);
  for (std::uint8_t k = 1; k <= 8; ++k) {
    if (word == std::string_view(EditCommandWord[k]).substr(0, 3)) {
      dayPrompt.EditCode = k;
      return;
    }
  }
  dayPrompt.CommandError = true;
}

// Shows the error box at the top left on background 4, waits for one key, then clears the window
// on background 0.
void ShowCommandError() {
  GotoXY(1, 1);
  TextBackground(4);
  WriteLn(std::string(41, ' '));
  WriteLn("         Error in command                ");
  WriteLn("     press any key to continue           ");
  WriteLn(std::string(41, ' '));
  const platform::PasteHeldBack paste; // the user sees the error before a paste goes on
  console::GetKey(console::KeyModeNormal);
  TextBackground(0);
  platform::ClrScr();
}

} // namespace commands
