// The line editor engine: keys in, text, cursor position and result out.
#include <gtest/gtest.h>

#include "console/edit_engine.h"
#include "console/key_reader.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "test_support.h"

namespace {

using console::EditForm;
using console::EditKey;
using testing_support::Headless;
using testing_support::Keys;
using testing_support::ScreenRow;

// Text position of the cursor when the editor asked for its last key.
int g_cursorPos = 0;
// Turns the window row and column into a text position; each test sets it to the width of its
// window.
int g_fieldWidth = 80;

// Records the cursor before reading, so the value is where the cursor was when the key was asked
// for. For example, row 2, column 2 in a width of 10 gives (2 - 1) * 10 + 2 = 12. A zero key marks
// an extended key, and a second read supplies its scan code.
EditKey ScriptedKey() {
  g_cursorPos = (platform::WhereY() - 1) * g_fieldWidth + platform::WhereX();
  EditKey k{platform::ReadKey()};
  if (k.key == 0) k.scanCode = static_cast<std::uint8_t>(platform::ReadKey());
  return k;
}

// Bits for combining switches in the table; the test maps each bit to a console::state field or to
// insertMode.
enum Flag : unsigned {
  kNone = 0,
  kInsert = 1,
  kNavKeys = 2,
  kReplaceOnType = 4,
  kEscMenuBar = 8,
  kEnterBook = 16,
  kJumpPending = 32,
};

// cursor 0 skips the check, which the pending-jump case needs because no key is ever read there.
struct EditCase {
  const char* name;
  EditForm form;
  const char* text; // Edit form: shown and edited; other forms start empty
  int maxLength;
  int width; // of the window the field sits in
  unsigned flags;
  const char* keys;
  const char* expected;
  int cursor; // text position before the last key; 0: not checked
};

// Some traces. With maxLength 3, typing "abcd" overwrites the last place, giving "abd", and the
// cursor stays at 3. With maxLength 0, "ab" leaves just "b". In a field 10 wide, Down from 1 goes
// to 11, two Lefts go to 9 and two Rights go back to 11, crossing the row end. Ctrl-E on "call
// bob" followed by blanks stops at 9, so "!" goes there and the cursor reads 10 before Enter.
const EditCase kCases[] = {
    {"overwrite past the end stays on the last place", EditForm::Prompt, "", 3, 80, kNone,
     "abcd<Enter>", "abd", 3},
    {"backspace on a full field's last char", EditForm::Edit, "abc", 3, 80, kNone,
     "<Right><Right><BS><Enter>", "ab", 2},
    {"backspace twice", EditForm::Edit, "abc", 3, 80, kNone, "<Right><Right><BS><BS><Enter>", "a",
     1},
    {"backspace at position 1 does nothing, Del removes", EditForm::Edit, "abc", 3, 80, kNone,
     "<Right><Right><BS><BS><BS><Del><Enter>", "", 1},
    {"backspace after the end", EditForm::Edit, "abc", 10, 80, kNone,
     "<Right><Right><Right><BS><Enter>", "ab", 3},
    {"backspace in the middle leaves a blank", EditForm::Edit, "abcdef", 10, 80, kNone,
     "<Right><Right><Right><BS><Enter>", "ab def", 3},
    {"insert into a full field drops the last char", EditForm::Edit, "abc", 3, 80, kInsert,
     "<Right>x<Enter>", "axb", 3},
    {"insert in the middle", EditForm::Edit, "abc", 10, 80, kInsert, "<Right>x<Enter>", "axbc", 3},
    {"Ins switches to insert", EditForm::Edit, "abc", 10, 80, kNone, "<Ins><Right>x<Enter>", "axbc",
     3},
    {"Del in the middle closes up", EditForm::Edit, "abcdef", 10, 80, kNone, "<Right><Del><Enter>",
     "acdef", 2},
    {"Down with too little text below", EditForm::Edit, "abc", 30, 10, kNone,
     "<Right><Down><Enter>", "abc", 2},
    {"Down one row", EditForm::Edit, "abcdefghijklmno", 30, 10, kNone, "<Right><Down><Enter>",
     "abcdefghijklmno", 12},
    {"Up one row", EditForm::Edit, "abcdefghijklmno", 30, 10, kNone,
     "<Right><Down><Left><Up><Enter>", "abcdefghijklmno", 1},
    {"Right stops one past the end", EditForm::Edit, "ab", 10, 80, kNone,
     "<Right><Right><Right><Right><Enter>", "ab", 3},
    {"Ctrl-Right to the next word", EditForm::Edit, "one two", 20, 80, kNone, "<CtrlRight><Enter>",
     "one two", 5},
    {"Ctrl-Right past the last word", EditForm::Edit, "one   ", 20, 80, kNone, "<CtrlRight><Enter>",
     "one   ", 4},
    {"Ctrl-Right to the end", EditForm::Edit, "one", 20, 80, kNone, "<CtrlRight><Enter>", "one", 4},
    {"Ctrl-Left from the end of a word", EditForm::Edit, "one two", 20, 80, kNone,
     "<Right><Right><Right><Right><Right><Right><CtrlLeft><Enter>", "one two", 5},
    {"Ctrl-Left twice", EditForm::Edit, "one two", 20, 80, kNone,
     "<Right><Right><Right><Right><Right><Right><CtrlLeft><CtrlLeft><Enter>", "one two", 1},
    {"signs between Z and a are word characters", EditForm::Edit, "a_b c", 20, 80, kNone,
     "<CtrlRight><Enter>", "a_b c", 5},
    {"proposal replaced by typing", EditForm::Edit, "phone", 20, 80, kReplaceOnType, "x<Enter>",
     "x", 2},
    {"proposal kept after Right", EditForm::Edit, "phone", 20, 80, kReplaceOnType,
     "<Right>x<Enter>", "pxone", 3},
    {"proposal kept after Left and Backspace until a key", EditForm::Edit, "phone", 20, 80,
     kReplaceOnType, "<Left><BS>ab<Enter>", "ab", 3},
    {"Esc clears, editing goes on", EditForm::Prompt, "", 20, 80, kNone, "ab<Esc>c<Enter>", "c", 2},
    {"Esc on an empty field ends", EditForm::Prompt, "", 20, 80, kNone, "<Esc>", "", 1},
    {"Esc on an empty day prompt gives the menu bar", EditForm::Prompt, "", 20, 80, kEscMenuBar,
     "<Esc>", "menubar", 1},
    {"Enter on an empty jump prompt gives the book", EditForm::Prompt, "", 60, 80, kEnterBook,
     "<Enter>", "journal", 1},
    {"Enter with text keeps it under the book switch", EditForm::Prompt, "", 60, 80, kEnterBook,
     "+3<Enter>", "+3", 3},
    {"PgDn as a command", EditForm::Prompt, "", 70, 80, kNavKeys, "ab<PgDn>", "+1", 3},
    {"Home as a command", EditForm::Edit, "x", 70, 80, kNavKeys, "<Home>", "-7", 1},
    {"Ctrl-PgDn from the journal", EditForm::Prompt, "", 70, 80, kNavKeys, "<CtrlPgDn>",
     "appointments", 1},
    {"navigation keys ignored without the switch", EditForm::Prompt, "", 70, 80, kNone,
     "<PgDn><Home>a<Enter>", "a", 2},
    {"VSK ignores navigation keys", EditForm::Vsk, "", 20, 80, kNavKeys, "<PgDn>a<Enter>", "a", 2},
    {"VSK Esc on an empty field only clears", EditForm::Vsk, "", 20, 80, kNone, "<Esc>x<Enter>",
     "x", 2},
    {"pending jump ends at once", EditForm::Prompt, "", 20, 80, kJumpPending, "", "", 0},
    {"pending jump ignored by VSK", EditForm::Vsk, "", 20, 80, kJumpPending, "q<Enter>", "q", 2},
    {"letters of the code page above 127 are typed, DEL is not", EditForm::Prompt, "", 20, 80,
     kNone, "caf\x82\x7f<Enter>", "caf\x82", 5},
    {"maxLength 0 counts as 1", EditForm::Prompt, "", 0, 80, kNone, "ab<Enter>", "b", 1},
    {"wrapped field: Right crosses the row end", EditForm::Edit, "abcdefghijkl", 30, 10, kNone,
     "<Down><Left><Left><Right><Right><Enter>", "abcdefghijkl", 11},
    {"Ctrl-A to the start, Ctrl-E past the end", EditForm::Edit, "abc", 10, 80, kInsert,
     "<Ctrl-A>x<Ctrl-E>y<Enter>", "xabcy", 6},
    {"Ctrl-E on a full field stays on the last place", EditForm::Edit, "abc", 3, 80, kNone,
     "<Ctrl-E>x<Enter>", "abx", 3},
    {"Ctrl-E stops after the text of a blank-filled entry", EditForm::Edit,
     "call bob                                         ", 49, 80, kNone, "<Ctrl-E>!<Enter>",
     "call bob!                                        ", 10},
    {"Ctrl-E keeps the proposal for editing", EditForm::Edit, "phone", 20, 80, kReplaceOnType,
     "<Ctrl-E>s<Ctrl-A>x<Enter>", "xhones", 2},
    {"proposal still replaced after Ctrl-A", EditForm::Edit, "phone", 20, 80, kReplaceOnType,
     "<Ctrl-A>x<Enter>", "x", 2},
    {"Ctrl-A back across rows of a wrapped field", EditForm::Prompt, "", 30, 10, kNone,
     "abcdefghijkl<Ctrl-A>z<Enter>", "zbcdefghijkl", 2},
    {"Ctrl-A and Ctrl-E in VSK's form", EditForm::Vsk, "", 20, 80, kInsert,
     "bc<Ctrl-A>a<Ctrl-E>d<Enter>", "abcd", 5},
};

// Lets gtest print a failing case as its name and keys instead of the raw struct bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name << " keys " << c.keys; }

class EditEngineTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditEngineTable, KeysGiveTextAndCursor) {
  const EditCase& c = GetParam();
  Headless(c.keys);
  // Clears every switch, so no case inherits settings from the one before.
  console::state = {};
  // The book name is passed to the editor; Enter on an empty jump prompt returns it, and Ctrl-PgDn
  // gives the other book.
  commands::nav.FileKind = "journal";
  console::state.NavKeysAsCommands = c.flags & kNavKeys;
  console::state.ReplaceOnType = c.flags & kReplaceOnType;
  console::state.EscGivesMenuBar = c.flags & kEscMenuBar;
  console::state.EnterGivesBookName = c.flags & kEnterBook;
  console::state.JumpPending = c.flags & kJumpPending;
  // Passed so that the editor can write an Ins toggle back; see the later check that it turns
  // true.
  bool insertMode = c.flags & kInsert;
  g_fieldWidth = c.width;
  // Makes the window exactly c.width columns wide, so the field wraps at the same width
  // g_fieldWidth uses to compute positions.
  platform::Window(1, 5, c.width, 20);
  std::string text = c.text;
  // Only the Edit form starts with text on screen; it is written out first and the cursor put back
  // on its first character.
  if (c.form == EditForm::Edit) {
    platform::Write(text);
    platform::GotoXY(1, 1);
  }
  console::RunLineEditor(c.form, ScriptedKey, text, static_cast<int>(text.size()), c.maxLength,
                         insertMode, commands::nav.FileKind, console::NavKeyCommand);
  EXPECT_EQ(text, c.expected);
  if (c.cursor) {
    EXPECT_EQ(g_cursorPos, c.cursor);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditEngineTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  // Casts to unsigned char, because passing a negative char such as 0x82 to isalnum is undefined.
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The field asks for 300 characters, but the text still stops at 255.
TEST(EditEngine, FieldOf300TakesAtMost255) {
  Headless(std::string(300, 'x') + "\r");
  console::state = {};
  bool insertMode = false;
  std::string text;
  console::RunLineEditor(EditForm::Prompt, ScriptedKey, text, 0, 300, insertMode);
  EXPECT_EQ(text, std::string(255, 'x'));
}

// End gives "+7" as a command from a key. The cursor stays just after the typed "ab", at column
// 12, with no line end, and is hidden.
TEST(EditEngine, NavigationKeySetsCommandFromKeyAndLeavesTheCursor) {
  Headless("ab<End>");
  console::state = {};
  console::state.NavKeysAsCommands = true;
  bool insertMode = false;
  platform::GotoXY(10, 3);
  std::string text;
  console::RunLineEditor(EditForm::Prompt, ScriptedKey, text, 0, 70, insertMode, {},
                         console::NavKeyCommand);
  EXPECT_EQ(text, "+7");
  EXPECT_TRUE(console::state.CommandFromKey);
  EXPECT_EQ(platform::WhereX(), 12);
  EXPECT_EQ(platform::WhereY(), 3);
  EXPECT_FALSE(platform::CursorShown());
}

// Three Lefts from past "abcdef" reach the 'd'. Backspace then blanks the 'c' instead of closing
// up, which gives "ab def". The indicator keeps the caller's blue background (high nibble 1) with
// a white foreground (F), hence 0x1F.
TEST(EditEngine, ShowsTheTextAndTheInsertIndicator) {
  Headless("abcdef<Left><Left><Left><BS><Ins><Enter>");
  console::state = {};
  bool insertMode = false;
  platform::TextAttr = 0x1E; // yellow on blue
  platform::GotoXY(1, 10);
  platform::Write("command: ");
  std::string text;
  console::RunLineEditor(EditForm::Prompt, ScriptedKey, text, 0, 70, insertMode);
  EXPECT_EQ(text, "ab def");
  EXPECT_EQ(ScreenRow(10), "command: ab def");
  EXPECT_EQ(testing_support::AttrAt(10, 10), 0x1E);
  EXPECT_EQ(platform::ReadText(74, 2, 5), "i on ");
  EXPECT_EQ(testing_support::AttrAt(74, 2), 0x1F); // white on the caller's background
  EXPECT_TRUE(insertMode);
  // The input ends with the cursor at the start of the next row, in the caller's colours.
  EXPECT_EQ(platform::WhereX(), 1);
  EXPECT_EQ(platform::WhereY(), 11);
  EXPECT_EQ(platform::TextAttr, 0x1E);
}

// The VSK form shows its indicator on the first screen row, apart from the field at row 12.
TEST(EditEngine, VskIndicatorAtTheTopLeft) {
  Headless("<Ins>a<Enter>");
  bool insertMode = false;
  platform::GotoXY(5, 12);
  std::string text;
  console::RunLineEditor(EditForm::Vsk, ScriptedKey, text, 0, 10, insertMode);
  EXPECT_EQ(ScreenRow(1), "INSERT ON");
  EXPECT_EQ(ScreenRow(12), "    a");
}

// "> " plus 8 letters fills the bottom row, so the last 6 letters wrap onto a new row after a
// scroll, and Enter scrolls once more. That leaves the prompt two rows up and the cursor on the
// empty bottom row, window row 3.
TEST(EditEngine, FieldWrapsAndScrollsAtTheBottomOfTheWindow) {
  // A window of 10 x 3 with the prompt on its last row: typing past the corner scrolls.
  Headless("abcdefghijklmn<Enter>");
  console::state = {};
  bool insertMode = false;
  platform::Window(1, 20, 10, 22);
  platform::GotoXY(1, 3);
  platform::Write("> ");
  std::string text;
  console::RunLineEditor(EditForm::Prompt, ScriptedKey, text, 0, 30, insertMode);
  EXPECT_EQ(text, "abcdefghijklmn");
  // Two scrolls while typing, one for the line end after the field.
  EXPECT_EQ(ScreenRow(20), "> abcdefgh");
  EXPECT_EQ(ScreenRow(21), "ijklmn");
  EXPECT_EQ(ScreenRow(22), "");
  EXPECT_EQ(platform::WhereY(), 3);
}

// With insert on, typing after 'a' pushes "bc" right, and the screen row has to be redrawn to
// match.
TEST(EditEngine, InsertRedrawsTheRestOfTheText) {
  Headless("<Right>XY<Enter>");
  console::state = {};
  bool insertMode = true;
  platform::GotoXY(1, 4);
  std::string text = "abc";
  platform::Write(text);
  platform::GotoXY(1, 4);
  console::RunLineEditor(EditForm::Edit, ScriptedKey, text, 3, 10, insertMode);
  EXPECT_EQ(text, "aXYbc");
  EXPECT_EQ(ScreenRow(4), "aXYbc");
}

} // namespace
