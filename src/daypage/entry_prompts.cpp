/*
 * Shared helpers for the day page's edit commands: the entry field's colours, the "highlight?"
 * question, and reading an entry number either typed or picked with the item selector. Every
 * reader checks CommandFromKey after input; when a navigation key ended it, the typed text goes to
 * GoToCommandFromKey, which stores it as the pending command and sets LeaveDayPage. The reader
 * then returns nothing or 0, so the calling command stops without editing. A highlighted entry is
 * one whose text starts with "*".
 */
#include "daypage/entry_prompts.h"

#include "commands/number_text.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "console/yes_no.h"
#include "daypage/entry_editing.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace daypage {

// Monochrome gives black on white. A black book background gives black text on CalendarColour.
// Otherwise only the background changes to the book's.
void UseFieldColours() {
  const auto& colours = colours::state;
  if (platform::Monochrome()) {
    platform::TextColor(0);
    platform::TextBackground(15);
  } else if (colours.BookBackground == 0) {
    platform::TextColor(0);
    platform::TextBackground(colours.CalendarColour);
  } else {
    platform::TextBackground(colours.BookBackground);
  }
}

void GoToCommandFromKey(const std::string& command) {
  commands::nav.GoToCommand = true;
  commands::nav.PendingCommand = command;
  shell::flags.LeaveDayPage = true;
}

bool AskHighlight(std::string_view question) {
  if (!console::state.HighlightPrompts) return false;
  platform::WriteLn(question);
  return console::AskYesNo();
}

void ShowRangeMessage(int limit) {
  platform::TextBackground(4);
  platform::Write("must be number from 1 to " + std::to_string(limit));
  platform::WriteLn();
  platform::TextBackground(0);
}

std::optional<int> AskEntryNumber(std::string_view prompt, int limit, bool zeroAccepted,
                                  bool lineEndFirst) {
  for (;;) {
    if (lineEndFirst) platform::WriteLn();
    platform::Write(prompt);
    std::string answer;
    // At most two characters are read. An out-of-range answer clears the area, shows the range
    // message and asks again. For example, with a limit of 5, "7" is asked again, while "0" is
    // accepted only when zeroAccepted is set.
    console::PromptLine(answer, 2, console::state.InsertMode);
    if (console::state.CommandFromKey) {
      GoToCommandFromKey(answer);
      return std::nullopt;
    }
    console::TrimLower(answer);
    if (answer.empty()) return std::nullopt;
    const auto number = commands::ParseSmallInteger(std::string_view(answer).substr(0, 2));
    if (number && ((*number >= 1 && *number <= limit) || (zeroAccepted && *number == 0))) {
      return *number;
    }
    platform::ClrScr();
    ShowRangeMessage(limit);
  }
}

int SelectEntry(const std::string& title, int limit) {
  platform::Window(1, 3, 80, 25);
  int selected = 1;
  std::string key;
  // The selector starts on item 1 at column 8, row 3. Only a result of 13 (Enter) returns the
  // chosen item; any other result gives 0.
  const char result = ItemSelector(title, 8, 3, limit, selected, key);
  if (console::state.CommandFromKey) {
    GoToCommandFromKey(commands::nav.PendingCommand);
    return 0;
  }
  return result == 13 ? selected : 0;
}

bool IsHighlighted(const std::string& entry) { return !entry.empty() && entry.front() == '*'; }

std::string VisibleText(const std::string& entry) {
  // A highlighted entry drops its "*"; either way at most 49 characters are returned.
  return IsHighlighted(entry) ? entry.substr(1, 49) : entry.substr(0, 49);
}

} // namespace daypage
