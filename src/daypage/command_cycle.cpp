// One turn of work on the loaded day page: show it, read one command, carry out the edit and
// write the page back at once, so every edit is on disk before the next command is read.
#include "daypage/command_cycle.h"

#include <string>

#include "clip/clipboard_menu.h"
#include "commands/day_prompt.h"
#include "console/key_reader.h"
#include "console/menu_bar.h"
#include "console/yes_no.h"
#include "daypage/entry_editing.h"
#include "dialogue/day_page_dialogue.h"
#include "dialogue/disk_check.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/record_layout.h"
#include "topics/index_upkeep.h"
#include "views/calendar_display.h"
#include "views/day_page_display.h"

namespace daypage {

namespace {

using platform::TextBackground;
using platform::WriteLn;

// Numbers match the day prompt's EditCode: kAdd is 1 and each value after it counts up, so kInsert
// is 8, which is the upper end of the 1 to 8 test in DayCommandCycle.
enum EditCode : int {
  kAdd = 1,
  kDelete,
  kMove,
  kClipboard,
  kReplace,
  kErase,
  kHighlight,
  kInsert,
};

// Adding and inserting are refused on a full page (kMaxEntries entries). Commands that act on an
// existing entry are refused on an empty page. The clipboard menu is never refused. A refusal sets
// ListAlert instead of running the edit.
bool Refused(int code, int count) {
  switch (code) {
  case kAdd:
  case kInsert:
    return count >= store::kMaxEntries;
  case kDelete:
  case kMove:
  case kReplace:
  case kErase:
  case kHighlight:
    return count == 0;
  default:
    return false;
  }
}

void EraseDayList() {
  platform::ClrScr();
  WriteLn("ERASE DAY LIST");
  TextBackground(4);
  WriteLn(" Are you sure <Y> <N> ");
  TextBackground(0);
  if (!console::AskYesNo()) return;

  auto& page = store::DayPage;
  platform::ClrScr();
  platform::GotoXY(1, 3);
  TextBackground(4);
  WriteLn("Store Page in clipboard ? <Y> <N>");
  TextBackground(colours::state.PageBackground);
  if (console::AskYesNo(console::YesNoKeys::Plain)) {
    // The list and count are copied before count is zeroed, so the clipboard gets the whole page.
    clip::state.PageClip = page.entries;
    clip::state.PageClipCount = page.count;
  }
  // Only the count is reset; the old strings stay in the array beyond the count.
  page.count = 0;
  shell::flags.EntriesChanged = true;
  shell::flags.PageModified = true;
}

void RunEdit(int code, int first, int second) {
  switch (code) {
  case kAdd:
    AddEntries(first);
    break;
  case kDelete:
    DeleteEntry(first);
    break;
  case kMove:
    MoveEntry(first, second);
    break;
  case kClipboard:
    clip::ClipboardMenu(first);
    break;
  case kReplace:
    ReplaceEntry(first);
    break;
  case kErase:
    EraseDayList();
    break;
  case kHighlight:
    HighlightEntry(first);
    break;
  case kInsert:
    InsertBefore(first);
    break;
  default:
    break;
  }
}

} // namespace

// Every call shows the page, reads one valid command, runs at most one edit and saves the page
// before returning if it changed.
void DayCommandCycle() {
  auto& flags = shell::flags;
  auto& page = store::DayPage;
  const auto& colours = colours::state;
  // Per-turn state starts clear. A move or insert recorded in moveSource and moveTarget on an
  // earlier turn must not be applied again when this turn saves.
  flags.LeaveDayPage = false;
  flags.PageModified = false;
  page.moveSource = 0;
  page.moveTarget = 0;

  views::ShowDayPage(page.count, page.entries, page.header);
  platform::Window(1, 16, 80, 25);
  platform::TextColor(colours.TextColour);
  TextBackground(0);

  std::string CommandWord;
  commands::DayPrompt(CommandWord);
  // The prompt repeats until the command is read without error, so parsing below always sees an
  // accepted command.
  while (commands::dayPrompt.CommandError) {
    commands::ShowCommandError();
    commands::DayPrompt(CommandWord);
  }
  if (flags.CalendarRequested) {
    views::ShowCalendar();
    flags.NoPageToLoad = true;
  }

  int first = 0;
  int second = 0;
  commands::ParseEditArguments(CommandWord, first, second);
  const int code = commands::dayPrompt.EditCode;
  // Codes outside 1 to 8 are not edits. They skip both the refusal check and RunEdit.
  const bool editing = code >= 1 && code <= 8;
  if (editing && Refused(code, page.count)) {
    flags.ListAlert = true;
  } else if (editing) {
    // Set only while an edit runs, so navigation keys typed into an edit's prompts end it as
    // commands. It is reset below on every path.
    console::state.NavKeysAsCommands = true;
    platform::Window(1, 17, 80, 25);
    TextBackground(0);
    platform::ClrScr();
    RunEdit(code, first, second);
  }
  console::state.NavKeysAsCommands = false;
  if (!flags.PageModified && editing) flags.NoPageToLoad = true;

  platform::Window(1, 16, 80, 25);
  TextBackground(colours.PageBackground);
  // A modified page is saved right away, after the data disk is checked, so the edit is on disk
  // before the next command.
  if (flags.PageModified) {
    flags.NoPageToLoad = false;
    TextBackground(0);
    dialogue::CheckDataDisk();
    dialogue::SaveDayPage();
  } else {
    flags.NoPageToLoad = true;
  }
  if (flags.QuitRequested) flags.LeaveDayPage = true;
  // The topic index is refreshed once, when leaving a page whose entries changed. Clearing
  // EntriesChanged stops it being refreshed again.
  if (flags.LeaveDayPage && flags.EntriesChanged) {
    topics::RefreshDayInIndex();
    flags.EntriesChanged = false;
  }
}

} // namespace daypage
