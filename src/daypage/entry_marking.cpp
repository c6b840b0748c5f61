// The edit commands that work on existing entries by number: delete, move and highlight.
// Deletion and moving are only marked here; saving the page puts them into effect.
#include <string>

#include "console/yes_no.h"
#include "daypage/entry_editing.h"
#include "daypage/entry_prompts.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/clip_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/shell_state.h"

namespace daypage {

namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// A yes/no answer read straight from the keyboard, with no clock over the question.
bool ReadYes() { return console::AskYesNo(console::YesNoKeys::Plain); }

bool ValidEntry(int number) { return number >= 1 && number <= store::DayPage.count; }

} // namespace

void DeleteEntry(int number) {
  auto& page = store::DayPage;
  TextBackground(0);
  platform::ClrScr();
  if (page.count == 0) return;
  if (number < 0) number = 0; // never an entry number: asked for, as when none was given
  if (!console::state.MenuBarMode || number != 0) {
    if (!ValidEntry(number) && number != 0) {
      TextBackground(4);
      Write("must be number from 1 to " + std::to_string(page.count));
      WriteLn();
      TextBackground(0);
      number = 0;
    }
    if (number == 0) number = AskEntryNumber("# to delete: ", page.count, true, true).value_or(0);
  } else {
    number = SelectEntry("      Delete       ", page.count);
    platform::Window(1, 17, 80, 25);
  }
  if (!ValidEntry(number)) return;

  platform::ClrScr();
  GotoXY(1, 1);
  TextColor(15);
  TextBackground(4);
  WriteLn("Delete line: " + std::to_string(number));
  WriteLn("Are you sure ? <Y> <N>");
  TextBackground(0);
  if (!ReadYes()) return;

  platform::ClrScr();
  GotoXY(1, 3);
  TextBackground(4);
  WriteLn("Store item in clipboard ? <Y> <N>");
  TextBackground(0);
  std::string& entry = page.entries[number];
  if (ReadYes()) {
    // The highlight mark stays with the page, not with the copy.
    clip::state.ClipLine = IsHighlighted(entry) ? entry.substr(1, 49) + " " : entry;
  }
  entry = "delete";
  shell::flags.PageModified = true;
  shell::flags.EntriesChanged = true;
}

void MoveEntry(int number, int target) {
  auto& page = store::DayPage;
  const bool menuBar = console::state.MenuBarMode;
  TextBackground(0);
  platform::ClrScr();
  console::state.CommandFromKey = false;
  int source = number;
  if (!ValidEntry(source)) source = target = 0;
  if (target < 1 || target > page.count + 1) target = 0;
  page.moveSource = source;
  page.moveTarget = target;

  if (source == 0) {
    if (menuBar) {
      source = SelectEntry("      Move         ", page.count);
      platform::Window(1, 17, 80, 25);
    } else {
      source = AskEntryNumber("#  to move: ", page.count, false, false).value_or(0);
    }
    page.moveSource = source;
  }
  platform::ClrScr();
  if (source != 0 && target == 0 && !menuBar) {
    WriteLn("move to what number (enter " + std::to_string(page.count + 1) +
            " to move to end of list)");
  }
  if (source != 0) {
    if (target == 0) {
      if (menuBar) {
        target = SelectEntry("   Move To Before  ", page.count + 1);
        platform::Window(1, 17, 80, 25);
      } else {
        target = AskEntryNumber("moveto: ", page.count + 1, false, false).value_or(0);
      }
    }
    shell::flags.PageModified = true;
  }
  // Placing an entry before itself or before its own successor leaves the order as it was.
  if (source == 0 || target == 0 || target == source || target == source + 1) {
    shell::flags.PageModified = false;
    source = target = 0;
  }
  page.moveSource = source;
  page.moveTarget = target;
}

void HighlightEntry(int number) {
  auto& page = store::DayPage;
  platform::ClrScr();
  if (!ValidEntry(number)) number = 0;
  WriteLn("highlight mode");
  if (number == 0) {
    if (console::state.MenuBarMode) {
      number = SelectEntry("    Highlight      ", page.count);
      platform::Window(1, 17, 80, 25);
    } else {
      number = AskEntryNumber("# to HIGHLIGHT: ", page.count, false, true).value_or(0);
    }
  }
  if (!ValidEntry(number)) return;
  std::string& entry = page.entries[number];
  if (IsHighlighted(entry)) return;
  entry = "*" + entry.substr(0, 49);
  shell::flags.PageModified = true;
  shell::flags.EntriesChanged = true;
}

} // namespace daypage
