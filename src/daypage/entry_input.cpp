// The edit commands that put text into entries: add, insert before and replace.
#include <string>

#include "console/line_editor.h"
#include "console/text_routines.h"
#include "daypage/entry_editing.h"
#include "daypage/entry_prompts.h"
#include "platform/screen.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace daypage {

namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// This width is used for the drawn field, for the longest text read into it, and for the cut
// applied to a clipboard line standing in for "clip".
constexpr int kFieldWidth = 49;

bool ClipLineEmpty() { return console::IsBlank(clip::state.ClipLine); }

// "clip" typed as an entry stands for the clipboard line; an empty clipboard gives nothing.
void ApplyClipWord(std::string& text) {
  // Only a whole entry equal to "clip" after lowercasing is replaced. For example, "CLIP" becomes
  // the clipboard line cut to 49 characters, or an empty text when the clipboard is blank.
  if (console::LowerCopy(text) != "clip") return;
  text = ClipLineEmpty() ? std::string() : clip::state.ClipLine.substr(0, kFieldWidth);
}

void MarkChanged() {
  shell::flags.PageModified = true;
  shell::flags.EntriesChanged = true;
}

// The entry field at column 11 of the current row; the cursor is left at its start.
void DrawField() {
  // Paints 49 blanks in field colours, ends the line, and returns the cursor to column 11 of the
  // same row so input starts inside the field.
  const int row = platform::WhereY();
  UseFieldColours();
  GotoXY(11, row);
  Write(std::string(kFieldWidth, ' '));
  WriteLn();
  GotoXY(11, row);
}

// Reads a new entry text; a navigation key leaves the page and gives an empty text.
std::string ReadEntryText() {
  std::string text;
  console::PromptLine(text, kFieldWidth, console::state.InsertMode);
  TextColor(colours::state.TextColour);
  // A navigation key ended the input: the text becomes the pending command and the page is left.
  // Clearing it makes every caller treat it as blank and stop.
  if (console::state.CommandFromKey) {
    GoToCommandFromKey(text);
    text.clear();
  }
  return text;
}

std::string WithHighlight(std::string text, std::string_view question) {
  // The "*" mark takes one character of the slot, so a text that already fills the slot loses its
  // last character.
  if (AskHighlight(question)) text = ("*" + text).substr(0, store::kSlotWidth);
  return text;
}

// The new last entry is painted at once, so the user sees the list grow while adding.
void PaintNewEntry() {
  const auto& colours = colours::state;
  const auto& page = store::DayPage;
  platform::Window(1, 3, 80, 25);
  TextBackground(colours.BookBackground);
  // Blanks ten cells at column 20, row 5 only when the page has just received its first entry.
  if (page.count == 1) {
    GotoXY(20, 5);
    Write(std::string(10, ' '));
  }
  TextBackground(0);
  TextColor(colours.EntryColour);
  // The window starts at screen row 3, so entry n is painted on window row n+1. The first entry
  // lands on screen row 4.
  GotoXY(1, page.count + 1);
  Write(std::to_string(page.count));
  WriteLn();
  const std::string& entry = page.entries[page.count];
  TextBackground(colours.BookBackground);
  GotoXY(5, page.count + 1);
  Write(std::string(kFieldWidth, ' '));
  if (IsHighlighted(entry)) {
    if (platform::Monochrome()) {
      TextColor(0);
      TextBackground(15);
    } else {
      // On book backgrounds 4, 5 and 6 the highlight is painted on black; on any other background
      // it uses HighlightBackground.
      const int bg = colours.BookBackground;
      TextBackground(bg == 4 || bg == 5 || bg == 6 ? 0 : colours.HighlightBackground);
    }
  }
  GotoXY(5, page.count + 1);
  Write(VisibleText(entry));
}

void CommandArea() { platform::Window(1, 17, 80, 25); }

} // namespace

// Entries are 1-based: count is raised first and the new text is stored at entries[count]. From
// the clipboard exactly one line is added. Typed entries keep coming until a blank entry, a
// navigation key or a full page.
void AddEntries(int fromClip) {
  auto& page = store::DayPage;
  auto& console = console::state;
  console.CommandFromKey = false;
  TextBackground(0);
  platform::ClrScr();
  WriteLn("add mode");
  std::string text = "dummy";
  if (page.count >= store::kMaxEntries) return;
  do {
    TextColor(colours::state.TextColour);
    console.CommandFromKey = false;
    if (fromClip == 1) {
      // With an empty clipboard line nothing is added and the loop ends.
      if (ClipLineEmpty()) break;
      text = clip::state.ClipLine;
    } else {
      TextBackground(0);
      GotoXY(1, 2);
      Write("new entry:");
      DrawField();
      text = ReadEntryText();
      TextBackground(0);
      WriteLn();
    }
    ApplyClipWord(text);
    // A blank text, including one cleared by a navigation key or an empty "clip", ends add mode
    // without adding.
    if (console::IsBlank(text)) {
      platform::ClrScr();
      break;
    }
    text = store::FitWidth(WithHighlight(text, "highlight? <Y> <N>"), store::kSlotWidth);
    ++page.count;
    page.entries[page.count] = text;
    MarkChanged();
    PaintNewEntry();
    CommandArea();
    TextBackground(0);
    platform::ClrScr();
    WriteLn();
  } while (page.count < store::kMaxEntries && fromClip != 1);
  TextColor(colours::state.TextColour);
}

// The new entry is appended at the end, and moveSource and moveTarget are set so that saving moves
// it before the chosen position. For example, with 3 entries, inserting before 2 appends entry 4
// with moveSource 4 and moveTarget 2.
void InsertBefore(int position) {
  auto& page = store::DayPage;
  // An out-of-range position counts as none given, and the user is asked for one. An empty page
  // falls through to plain add mode.
  if (position < 1 || position > page.count) position = 0;
  if (page.count == 0) {
    AddEntries(0);
    return;
  }
  platform::ClrScr();
  if (position == 0) {
    if (console::state.MenuBarMode) {
      position = SelectEntry("   Insert before   ", page.count);
    } else {
      position = AskEntryNumber("insert before #: ", page.count, false, true).value_or(0);
    }
  }
  CommandArea();
  if (position == 0) return;

  platform::ClrScr();
  TextBackground(0);
  GotoXY(1, platform::WhereY());
  Write("entry:");
  DrawField();
  std::string text = ReadEntryText();
  TextBackground(0);
  TextColor(15);
  WriteLn();
  if (console::IsBlank(text)) return;
  ApplyClipWord(text);
  // Checked again because a "clip" word with an empty clipboard turns into an empty text.
  if (console::IsBlank(text)) return;
  text = store::FitWidth(WithHighlight(text, "highlight? <Y> <N>"), store::kSlotWidth);
  ++page.count;
  page.entries[page.count] = text;
  page.moveSource = page.count;
  page.moveTarget = position;
  MarkChanged();
  platform::ClrScr();
}

void ReplaceEntry(int number) {
  auto& page = store::DayPage;
  TextBackground(0);
  platform::ClrScr();
  WriteLn("replace mode");
  if (number < 1 || number > page.count) number = 0;
  if (number == 0) {
    if (console::state.MenuBarMode) {
      number = SelectEntry("     Replace       ", page.count);
    } else {
      number = AskEntryNumber("# to replace: ", page.count, false, true).value_or(0);
    }
  }
  CommandArea();
  if (number == 0) return;

  platform::ClrScr();
  const int fieldRow = platform::WhereY();
  DrawField();
  GotoXY(1, fieldRow + 1);
  TextColor(colours::state.TextColour);
  TextBackground(0);
  WriteLn("('clip'=  current clipboard )");
  WriteLn(" (  Esc  =  no change)");
  GotoXY(1, fieldRow);
  Write("edit(" + std::to_string(number) + ")");
  GotoXY(10, fieldRow);
  Write(":");

  UseFieldColours();
  // The current text, without its "*", is placed in the field so the user edits it rather than
  // retyping it.
  std::string text = VisibleText(page.entries[number]);
  GotoXY(11, fieldRow);
  Write(text);
  GotoXY(11, fieldRow);
  console::EditLine(text, static_cast<int>(text.size()), kFieldWidth, console::state.InsertMode);
  TextColor(colours::state.TextColour);
  if (console::state.CommandFromKey) {
    GoToCommandFromKey(text);
    text.clear();
  }
  TextBackground(0);

  if (console::IsBlank(text)) return;
  std::string trimmed = text;
  console::TrimLower(trimmed);
  // The word is compared after TrimLower, unlike ApplyClipWord's plain lowercase copy. The
  // clipboard line is stored as it is, while typed text is fitted to kSlotWidth.
  const bool clipWord = trimmed == "clip";
  if (clipWord && ClipLineEmpty()) return;
  std::string& entry = page.entries[number];
  entry = clipWord ? clip::state.ClipLine : store::FitWidth(text, store::kSlotWidth);
  MarkChanged();
  WriteLn();
  // The entry is already replaced and marked changed before this question. Answering yes only adds
  // "*" in front of its first 49 characters.
  if (AskHighlight("highlight? <Y> <N>        ")) entry = "*" + entry.substr(0, 49);
}

} // namespace daypage
