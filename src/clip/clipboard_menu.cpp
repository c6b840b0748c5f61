/*
 * Runs the day page's clipboard: one clip line (ClipLine), a page clipboard (PageClip) copied from
 * the current page, and a file clipboard (FileClip) that the text file viewer fills. ClipboardMenu
 * either copies a numbered entry straight into ClipLine, or shows the CLIPBOARD menu and passes
 * the chosen word to RunChoice. A navigation command chosen by key leaves the page through
 * LeavePageFor instead. Every change to the page's entries goes through EntriesChanged, and
 * ClipboardMenuActive is set for the whole call and cleared on both return paths.
 */
#include "clip/clipboard_menu.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "clip/leave_page.h"
#include "clip/text_file_viewer.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "console/yes_no.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace clip {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// The field begins right after "new clip: " (10 characters) and is 49 characters wide, the longest
// clip line kept.
constexpr int kFieldColumn = 11;
constexpr int kFieldWidth = 49;

// Black and white when the start-up settings chose it or the platform reports monochrome.
bool MonochromeDisplay() { return !shell::startup.ColourDisplay || platform::Monochrome(); }

// Black on white in black and white; black on the calendar colour when the book's background is
// black; else the entry colour on the book's background.
void UseClipFieldColours() {
  const auto& colours = colours::state;
  if (MonochromeDisplay()) {
    TextColor(0);
    TextBackground(15);
  } else if (colours.BookBackground == 0) {
    TextColor(0);
    TextBackground(colours.CalendarColour);
  } else {
    TextColor(colours.EntryColour);
    TextBackground(colours.BookBackground);
  }
}

// Marks the page for saving; each path that alters the entries calls this.
void EntriesChanged() {
  shell::flags.PageModified = true;
  shell::flags.EntriesChanged = true;
}

// A navigation command made by a key: a relative move or a book name.
bool IsKeyCommand(const std::string& command) {
  return command.starts_with('+') || command.starts_with('-') || command == "appointments" ||
         command == "diary" || command == "journal";
}

// Adds ClipLine after the last entry. A full page only sets ListAlert, and a blank clip line adds
// nothing.
void Paste() {
  auto& page = store::DayPage;
  if (page.count >= store::kMaxEntries) {
    shell::flags.ListAlert = true;
    return;
  }
  if (console::IsBlank(state.ClipLine)) return;
  // Entries are 1-based: with count 3 the clip goes into entries[4] and count becomes 4.
  page.entries[static_cast<std::size_t>(++page.count)] = state.ClipLine;
  EntriesChanged();
}

// An empty page leaves the page clipboard as it was; otherwise the whole entry array and the count
// are copied, with a bell.
void GetPage() {
  const auto& page = store::DayPage;
  if (page.count == 0) return;
  platform::Bell();
  state.PageClip = page.entries;
  state.PageClipCount = page.count;
}

// "Are you sure ?" before a page that holds entries is replaced; true on Y.
bool ConfirmReplace() {
  TextColor(15);
  TextBackground(4);
  Write("Are you sure ? <Y> <N>");
  WriteLn();
  TextBackground(0);
  return console::AskYesNo();
}

// Add Page and Import: the page's entry list becomes the stored one.
void ReplacePage(const std::array<std::string, 13>& entries, int count) {
  auto& page = store::DayPage;
  // An empty clipboard replaces nothing, so it can never clear a page.
  if (count == 0) return;
  // Only a page that already holds entries asks first; N leaves it unchanged.
  if (page.count > 0 && !ConfirmReplace()) return;
  // The whole array is copied, so slots past count also take the clipboard's values.
  page.entries = entries;
  page.count = count;
  EntriesChanged();
}

void RunChoice(const std::string& choice) {
  if (choice == "paste") {
    Paste();
  } else if (choice == "change") {
    // 0 makes ChangeClipLine ask for the line.
    ChangeClipLine(0);
  } else if (choice == "get page") {
    GetPage();
  } else if (choice == "add page") {
    ReplacePage(state.PageClip, state.PageClipCount);
  } else if (choice == "file get") {
    // FileReaderActive is set only while the viewer runs.
    console::state.FileReaderActive = true;
    TextFileViewer();
    console::state.FileReaderActive = false;
  } else if (choice == "import") {
    ReplacePage(state.FileClip, state.FileClipCount);
  }
}

} // namespace

void ClipboardMenu(int entryNumber) {
  auto& active = console::state.ClipboardMenuActive;
  active = true;
  platform::ClrScr();
  // A numbered entry skips the menu and becomes the clip line at once.
  if (entryNumber > 0) {
    ChangeClipLine(entryNumber);
    active = false;
    return;
  }
  TextColor(colours::state.TextColour);
  TextBackground(0);
  char key = 0;
  std::string choice;
  console::ShowMenu(key, choice, ClipboardMenuSet());
  // A navigation key chosen in the menu leaves the day page instead of running an item.
  if (IsKeyCommand(choice)) {
    LeavePageFor(choice);
  } else if (key != platform::key::Esc && choice != "exit") {
    WriteLn();
    TextBackground(0);
    platform::ClrScr();
    RunChoice(choice);
  }
  active = false;
}

void ChangeClipLine(int entryNumber) {
  const auto& page = store::DayPage;
  std::string& clipLine = state.ClipLine;
  // An entry number in range copies that entry; 0, or a number past count, asks for a line.
  if (entryNumber > 0 && entryNumber <= page.count) {
    clipLine = page.entries[static_cast<std::size_t>(entryNumber)];
  } else {
    // The blank field is drawn on this row and the hint below it. The cursor then goes back up two
    // rows, so "new clip: " ends at column 10 and the prompt opens in the field.
    const int row = platform::WhereY();
    UseClipFieldColours();
    GotoXY(kFieldColumn, row);
    Write(std::string(kFieldWidth, ' '));
    WriteLn();
    TextColor(colours::state.TextColour);
    TextBackground(0);
    if (page.count > 0) Write("(you can give an entry number here)");
    WriteLn();
    GotoXY(1, platform::WhereY() - 2);
    Write("new clip: ");
    UseClipFieldColours();
    std::string input;
    console::PromptLine(input, kFieldWidth, console::state.InsertMode);
    TextColor(colours::state.TextColour);
    TextBackground(0);
    // A navigation key pressed in the prompt leaves the page, with the typed text as the command.
    if (console::state.CommandFromKey) {
      LeavePageFor(input);
      return;
    }
    std::string trimmed = input;
    console::TrimLower(trimmed);
    // Input that TrimLower leaves empty keeps the old clip line.
    if (trimmed.empty()) return;
    clipLine = input.substr(0, kFieldWidth);
    // One or two digits that name an existing entry take that entry instead: with five entries "3"
    // copies entry 3, while "9" stays the text "9".
    const bool digits = std::all_of(input.begin(), input.end(),
                                    [](unsigned char ch) { return std::isdigit(ch) != 0; });
    if (input.size() <= 2 && digits) {
      const int number = std::stoi(input);
      if (number >= 1 && number <= page.count)
        clipLine = page.entries[static_cast<std::size_t>(number)];
    }
  }
  // A leading '*' is dropped, so the mark does not travel with the clip, and the line is then
  // fitted to the slot width.
  if (clipLine.starts_with('*')) clipLine.erase(0, 1);
  clipLine = store::FitWidth(clipLine, store::kSlotWidth);
}

// A single menu at column 30, each item with the description shown under it.
std::vector<console::Menu> ClipboardMenuSet() {
  return {console::MakeMenu(" CLIPBOARD", 30,
                            {{" Paste    ", "Paste current clipboard line to current day"},
                             {" Change   ", "Enter a line of text to the clipboard"},
                             {" Get Page ", "Copy the current page into clipboard"},
                             {" Add Page ", "Paste current clipboard Page onto current day"},
                             {" File Get ", "Copy lines from an external text file to Kalmote"},
                             {" Import   ", "Paste current file clipboard onto current day"},
                             {" Exit     ", "Exit to main Kalmote menu"}})};
}

} // namespace clip
