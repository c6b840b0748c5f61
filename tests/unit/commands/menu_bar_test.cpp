/*
 * Drives the pull-down menu bar headlessly on scripted keys and checks three things: what it draws
 * on rows 16 to 25, which command and key it hands back, and what it remembers between runs.
 * RunMenu runs a menu to its end and returns its outcome. ShowUntilKeysRunOut lets the script run
 * out, so the screen can be read mid-menu. ShowMenuSet picks one of the four sets. The main and
 * colour bars share commands::MenuMemory, so the order of runs within a test matters.
 */
#include "console/menu_bar.h"

#include "clip/clipboard_menu.h"
#include "colours/colour_screen.h"
#include "commands/menu_sets.h"
#include "topics/index_utility.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/menu_memory.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "test_support.h"

namespace {

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

// Packs a text attribute with the background in the high nibble and the foreground in the low one:
// yellow 14 on blue 1 gives 1 * 16 + 14 = 30, and light cyan 11 on black 0 gives 11.
constexpr int kAttrOf(int fg, int bg) { return bg * 16 + fg; }

class MenuBar : public ::testing::Test {
protected:
  // Each test starts from reset shared state, and the loops below call SetUp again for each case.
  // The year is fixed so that descriptions which name it read 2026.
  void SetUp() override {
    ResetProgramState();
    shell::startup.DataYear = 2026;
  }
};

// What a finished run hands back: the command the menu wrote, and the caller's key, which Esc on
// the main and colour bars sets to 27.
struct Outcome {
  std::string command;
  char key;
};

// The four menu sets: 1 the main bar, 2 the index utility, 3 the clipboard, 4 the colour bar.
void ShowMenuSet(char& key, std::string& command, int set) {
  // The main and colour bars pass remembered, so they reopen on the menu and item left last time.
  // The colour bar also turns lettersChoose off, so letter keys choose nothing there. The index
  // and clipboard sets take the defaults.
  switch (set) {
  case 1:
    return console::ShowMenu(key, command, commands::MainMenuBar(), {.remembered = true});
  case 2:
    return console::ShowMenu(key, command, topics::IndexMenu());
  case 3:
    return console::ShowMenu(key, command, clip::ClipboardMenuSet());
  default:
    return console::ShowMenu(key, command, colours::ColourMenuBar(),
                             {.remembered = true, .lettersChoose = false});
  }
}

// Runs the menu to its end on the scripted keys.
Outcome RunMenu(int set, std::string_view script) {
  Headless(script);
  // Sentinels: 'k' shows whether the menu touched the key, and "untouched" whether it wrote a
  // command.
  char key = 'k';
  std::string command = "untouched";
  ShowMenuSet(key, command, set);
  return {command, key};
}

// Runs the menu until the script is used up, leaving it drawn on the screen as a user sees it
// while it waits for the next key.
void ShowUntilKeysRunOut(int set, std::string_view script = {}) {
  Headless(script);
  char key = 0;
  std::string command;
  // The headless keyboard throws KeysExhausted once the script is used up. This ends the menu
  // while it waits for a key and leaves its drawing on the screen for the checks.
  EXPECT_THROW(ShowMenuSet(key, command, set), platform::KeysExhausted);
}

// Builds the expected bar row: 80 copies of character 205, with each title written over it from
// its 1-based column, so a title at column 7 starts at index 6.
std::string Bar(std::initializer_list<std::pair<int, const char*>> titles) {
  std::string row(80, static_cast<char>(205));
  for (const auto& [column, title] : titles)
    row.replace(column - 1, std::string(title).size(), title);
  return row;
}

// With reset memory the main bar opens on FILES and its first item, Appoint. Its pull-down fills
// rows 17 to 23, and row 25 carries Appointments' description.
TEST_F(MenuBar, MainBarDrawsTitlesPullDownAndDescription) {
  ShowUntilKeysRunOut(1);
  EXPECT_EQ(ScreenRow(16),
            Bar({{7, " FILES    "}, {27, " EDIT     "}, {47, " MODE     "}, {67, " OPTIONS  "}}));
  const char* items[] = {"Appoint", "Diary", "Journal", "Calendar", "Swap", "File dir", "Quit"};
  for (int i = 0; i < 7; ++i) {
    std::string expected = "      " + std::string(" ") + items[i];
    EXPECT_EQ(ScreenRow(17 + i), expected) << "item " << i + 1;
  }
  EXPECT_EQ(platform::ReadText(6, 24, 12), std::string(12, ' '));
  EXPECT_EQ(ScreenRow(25),
            std::string(15, ' ') + "Appointments moves to this day in appointment file");
  EXPECT_EQ(platform::ReadText(74, 2, 5), "i off");

  // Default colours: page background blue, prompt text yellow, highlight red, book black.
  EXPECT_EQ(AttrAt(1, 16), kAttrOf(11, 0)); // the bar line
  EXPECT_EQ(AttrAt(7, 16), kAttrOf(14, 4)); // current title
  EXPECT_EQ(AttrAt(27, 16), kAttrOf(14, 1));
  EXPECT_EQ(AttrAt(8, 17), kAttrOf(11, 0)); // current item, as a bar from column 7 to 16
  EXPECT_EQ(AttrAt(16, 17), kAttrOf(11, 0));
  EXPECT_EQ(AttrAt(6, 17), kAttrOf(14, 1)); // the box around it
  EXPECT_EQ(AttrAt(17, 17), kAttrOf(14, 1));
  EXPECT_EQ(AttrAt(8, 18), kAttrOf(11, 1)); // the hot letter "D"
  EXPECT_EQ(AttrAt(9, 18), kAttrOf(14, 1));
  EXPECT_EQ(AttrAt(6, 24), kAttrOf(14, 1)); // the row closing the box
  EXPECT_EQ(AttrAt(17, 24), kAttrOf(14, 1));
  EXPECT_EQ(AttrAt(16, 25), kAttrOf(14, 0)); // the description
  EXPECT_EQ(AttrAt(65, 25), kAttrOf(14, 0));
}

// Right moves the highlight from FILES to EDIT and erases the whole old pull-down, rows 17 to 24,
// before EDIT's pull-down opens at column 26 with Add.
TEST_F(MenuBar, MovingSidewaysTakesTheHighlightAndTheOldPullDownAway) {
  ShowUntilKeysRunOut(1, "<Right>");
  EXPECT_EQ(AttrAt(7, 16), kAttrOf(14, 1));
  EXPECT_EQ(AttrAt(27, 16), kAttrOf(14, 4));
  for (int row = 17; row <= 24; ++row) {
    EXPECT_EQ(platform::ReadText(6, row, 13), std::string(13, ' ')) << row;
    // 0x70 keeps the three background bits of the attribute, so 0 means the old box's blue was
    // cleared to black as well.
    EXPECT_EQ(AttrAt(6, row) & 0x70, 0) << row;
  }
  EXPECT_EQ(ScreenRow(17).substr(25), "  Add");
  EXPECT_EQ(ScreenRow(25).substr(15), "Add lines of data to current page");
}

TEST_F(MenuBar, ColoursFollowThePageBackgroundAndTheDisplay) {
  struct Case {
    int pageBackground;
    bool colourDisplay;
    int title, currentTitle, item, hotLetter, currentItem;
  };
  const Case cases[] = {
      {1, true, kAttrOf(14, 1), kAttrOf(14, 4), kAttrOf(14, 1), kAttrOf(11, 1), kAttrOf(11, 0)},
      {2, true, kAttrOf(14, 2), kAttrOf(14, 4), kAttrOf(14, 2), kAttrOf(11, 2), kAttrOf(11, 0)},
      // A black page would hide the bar: titles go white on brown.
      {0, true, kAttrOf(15, 6), kAttrOf(15, 4), kAttrOf(15, 6), kAttrOf(11, 6), kAttrOf(11, 0)},
      // Monochrome: plain titles and items, the current title and item inverse (light grey
      // behind), hot-key letters in the colour a monochrome screen underlines, inverse ones too.
      {0, false, kAttrOf(15, 0), kAttrOf(15, 7), kAttrOf(7, 0), kAttrOf(1, 0), kAttrOf(1, 7)},
  };
  for (const Case& c : cases) {
    // SetUp is called by hand because all the cases share one test, and each must begin from reset
    // state.
    SetUp();
    colours::state.PageBackground = c.pageBackground;
    shell::startup.ColourDisplay = c.colourDisplay;
    ShowUntilKeysRunOut(1);
    SCOPED_TRACE(testing::Message()
                 << "page " << c.pageBackground << " colour " << c.colourDisplay);
    EXPECT_EQ(AttrAt(27, 16), c.title);
    EXPECT_EQ(AttrAt(7, 16), c.currentTitle);
    EXPECT_EQ(AttrAt(9, 18), c.item);
    EXPECT_EQ(AttrAt(8, 18), c.hotLetter);
    EXPECT_EQ(AttrAt(8, 17), c.currentItem);
  }
}

TEST_F(MenuBar, EachSetDrawsItsOwnBar) {
  // Each single menu is shown with its active flag raised, as its caller would. FileKind gives the
  // book word that the index set's description names.
  console::state.IndexUtilityActive = true;
  commands::nav.FileKind = "journal";
  ShowUntilKeysRunOut(2);
  EXPECT_EQ(ScreenRow(16), Bar({{30, " INDEX    "}}));
  EXPECT_EQ(ScreenRow(17).substr(28), "  All");
  EXPECT_EQ(ScreenRow(22).substr(28), "  Exit");
  EXPECT_EQ(ScreenRow(19),
            std::string(28, ' ') + "  Delete" + std::string(13, ' ') + "Press Escape to main menu");
  EXPECT_EQ(ScreenRow(20).substr(49), "F1= help");
  EXPECT_EQ(ScreenRow(25).substr(15), "All re-indexes 2026 journal index (automatic)");

  SetUp();
  console::state.ClipboardMenuActive = true;
  ShowUntilKeysRunOut(3, "<Down><Down>");
  EXPECT_EQ(ScreenRow(16), Bar({{30, " CLIPBOARD"}}));
  EXPECT_EQ(platform::ReadText(29, 19, 12), "  Get Page  ");
  EXPECT_EQ(ScreenRow(25).substr(15), "Copy the current page into clipboard");

  SetUp();
  colours::state.ColourSampleActive = true;
  // In the colour bar, Right leaves OPTIONS for Appoint, and three Downs reach red, whose
  // description names the book and the background it would set.
  ShowUntilKeysRunOut(4, "<Right><Down><Down><Down>");
  EXPECT_EQ(ScreenRow(16), Bar({{3, " OPTIONS  "},
                                {17, " Appoint  "},
                                {27, " Diary    "},
                                {37, " Journal  "},
                                {47, " Back     "},
                                {57, " Prompt"},
                                {65, " Data     "}}));
  EXPECT_EQ(platform::ReadText(16, 20, 12), "  red       ");
  EXPECT_EQ(ScreenRow(25).substr(15), "Set Appointments backgrnd to  red       (ESC=exit)");
  EXPECT_EQ(ScreenRow(17).substr(0, 15), std::string(15, ' ')); // OPTIONS' box is gone
}

// Switch items describe the state they would lead to, not the one in force. Other items name the
// year and the open book.
TEST_F(MenuBar, DescriptionsNameYearBookAndTheStateASwitchLeadsTo) {
  struct Case {
    const char* keys; // from the OPTIONS or MODE menu
    bool menuBarMode, highlightPrompts;
    const char* description;
  };
  const Case cases[] = {
      {"<Left><Down><Down><Down>", true, true, "Menu bar setting to always off"},
      {"<Left><Down><Down><Down>", false, true, "Menu bar setting to always on"},
      {"<Left><Down><Down>", true, true, "High set keeps \"highlight\" prompts off"},
      {"<Left><Down><Down>", true, false, "High set keeps \"highlight\" prompts on"},
      {"<Left><Up><Up><Up>", true, true, "Info on 2026 diary and Clock   (F10 hotkey)"},
      {"<ShiftTab><ShiftTab><Down>", true, true, "Search the 2026 diary file"},
      {"<Down><Down><Down>", true, true, "Calendar displays calendar for 2026"},
  };
  for (const Case& c : cases) {
    SetUp();
    commands::nav.FileKind = "diary";
    console::state.MenuBarMode = c.menuBarMode;
    console::state.HighlightPrompts = c.highlightPrompts;
    ShowUntilKeysRunOut(1, c.keys);
    EXPECT_EQ(ScreenRow(25).substr(15), c.description) << c.keys;
  }
}

// Letters pick the item with that hot letter in either case, and keys with no meaning are ignored.
// Moves wrap at both ends of a menu and across the titles. Page keys hand back relative day
// commands: PgDn +1, PgUp -1, Home -7, End +7.
TEST_F(MenuBar, KeysChooseMoveAndLeave) {
  struct Case {
    int set;
    const char* keys;
    const char* command;
    char key; // what the caller's key holds afterwards ('k' = left as it was)
  };
  const Case cases[] = {
      {1, "<Enter>", "appoint", 'k'},
      {1, "f", "file dir", 'k'},
      {1, "F", "file dir", 'k'},
      {1, "x<Ctrl-A><Del><F5>1 <Enter>", "appoint", 'k'}, // keys that choose nothing
      {1, "<Up><Enter>", "quit", 'k'},
      {1, "<Down><Down><Down><Down><Down><Down><Down><Enter>", "appoint", 'k'}, // wraps
      {1, "<Tab>h", "highlght", 'k'},
      {1, "<Right><Right><Enter>", "date", 'k'},
      {1, "<Left><Enter>", "settings", 'k'},
      {1, "<Left><Right><Enter>", "appoint", 'k'},
      {1, "<ShiftTab><ShiftTab><ShiftTab><ShiftTab><Enter>", "appoint", 'k'},
      {1, "<Tab><Tab><Tab><Tab><Tab>m", "move", 'k'},
      {1, "<Left>m", "menu bar", 'k'},
      {1, "<Esc>", "date", 27},
      {1, "<Tab><Down><Esc>", "date", 27},
      {1, "<PgDn>", "+1", 'k'},
      {1, "<Tab><PgUp>", "-1", 'k'},
      {1, "<Home>", "-7", 'k'},
      {1, "<End>", "+7", 'k'},
      {1, "<CtrlPgDn>", "diary", 'k'},
      {1, "<CtrlPgUp>", "journal", 'k'},
      // The clipboard and index menus stand alone: no moving sideways, Esc chooses Exit.
      {3, "<Esc>", "exit", 'k'},
      {3, "<Tab><Right><Left><ShiftTab><Enter>", "paste", 'k'},
      {3, "G", "get page", 'k'},
      {3, "<Up><Up><Enter>", "import", 'k'},
      {3, "<PgDn>", "+1", 'k'},
      {2, "<Esc>", "exit", 'k'},
      {2, "d", "delete", 'k'},
      // The colour bar: letters choose nothing.
      {4, "mfr<Enter>", "factory", 'k'},
      {4, "<Right><Down><Down><Down><Enter>", "red", 'k'},
      {4, "<ShiftTab><ShiftTab><Enter>", "l blue", 'k'},
      {4, "<Esc>", "date", 27},
  };
  for (const Case& c : cases) {
    SetUp();
    // Raise the active flag of the set being run and lower the others, as the caller of each
    // single menu would.
    console::state.ClipboardMenuActive = c.set == 3;
    console::state.IndexUtilityActive = c.set == 2;
    colours::state.ColourSampleActive = c.set == 4;
    const Outcome outcome = RunMenu(c.set, c.keys);
    EXPECT_EQ(outcome.command, c.command) << "set " << c.set << ": " << c.keys;
    EXPECT_EQ(outcome.key, c.key) << "set " << c.set << ": " << c.keys;
  }
}

// Page and book keys set CommandFromKey as well as writing their command; choosing an item with
// Enter leaves it false.
TEST_F(MenuBar, NavigationKeysMarkTheirCommandAsComingFromAKey) {
  for (const char* keys : {"<PgDn>", "<Home>", "<CtrlPgDn>"}) {
    console::state.CommandFromKey = false;
    RunMenu(1, keys);
    EXPECT_TRUE(console::state.CommandFromKey) << keys;
  }
  console::state.CommandFromKey = false;
  RunMenu(1, "<Enter>");
  EXPECT_FALSE(console::state.CommandFromKey);
}

// Esc on MODE's third item still records that place, so the next run opens there, and Enter then
// chooses Index without any move.
TEST_F(MenuBar, MainBarReopensWhereItWasLeft) {
  EXPECT_EQ(RunMenu(1, "<Tab><Tab><Down><Down><Esc>").command, "date");
  ShowUntilKeysRunOut(1);
  EXPECT_EQ(AttrAt(47, 16), kAttrOf(14, 4)); // MODE is the current title
  EXPECT_EQ(AttrAt(48, 19), kAttrOf(11, 0)); // on its third item, Index
  EXPECT_EQ(ScreenRow(25).substr(15), "Index to speed searches and print reports");
  EXPECT_EQ(RunMenu(1, "<Enter>").command, "index");

  // Each menu keeps its own item; a hot letter makes its item the remembered one.
  EXPECT_EQ(RunMenu(1, "<Right>k").command, "key note");
  EXPECT_EQ(RunMenu(1, "<Right><Enter>").command, "appoint");
  EXPECT_EQ(RunMenu(1, "<Left><Enter>").command, "key note");
  // Menus are numbered 1 to 4 from the left, so OPTIONS is 4, with key note as its sixth item,
  // while MODE still holds Index as its third.
  EXPECT_EQ(commands::MenuMemory.CurrentMenu, 4);
  EXPECT_EQ(commands::MenuMemory.CurrentItem[4], 6);
  EXPECT_EQ(commands::MenuMemory.CurrentItem[3], 3);
}

// The clipboard run neither reads the remembered menu 3 and item 5 nor writes them: it opens on
// Paste each time.
TEST_F(MenuBar, SingleMenusAlwaysOpenOnTheirFirstItemAndLeaveTheMemoryAlone) {
  commands::MenuMemory.CurrentMenu = 3;
  commands::MenuMemory.CurrentItem[1] = 5;
  console::state.ClipboardMenuActive = true;
  EXPECT_EQ(RunMenu(3, "<Down><Enter>").command, "change");
  EXPECT_EQ(RunMenu(3, "<Enter>").command, "paste");
  EXPECT_EQ(commands::MenuMemory.CurrentMenu, 3);
  EXPECT_EQ(commands::MenuMemory.CurrentItem[1], 5);
}

TEST_F(MenuBar, MemorySharedWithTheColourBarStaysInRange) {
  // The colour bar leaves menu 6 current, which the main bar does not have.
  colours::state.ColourSampleActive = true;
  // The colour bar opens on OPTIONS, menu 1 of its seven. Left wraps to 7, Left again gives 6, and
  // Up wraps to that menu's last item, white.
  EXPECT_EQ(RunMenu(4, "<Left><Left><Up><Enter>").command, "white");
  EXPECT_EQ(commands::MenuMemory.CurrentMenu, 6);
  colours::state.ColourSampleActive = false;
  EXPECT_EQ(RunMenu(1, "<Enter>").command, "appoint");

  // The main bar leaves item 7 in menu 1; the colour bar's first menu has four items.
  EXPECT_EQ(RunMenu(1, "q").command, "quit");
  colours::state.ColourSampleActive = true;
  EXPECT_EQ(RunMenu(4, "<Enter>").command, "factory");
}

TEST_F(MenuBar, CallerWindowAndAttributeComeBackAndTheMenuAreaIsCleared) {
  Headless("<Tab><Down><Enter>");
  // Paint rows 3 to 15 with a red background, then set the caller's own window and colours, which
  // the menu must restore when it returns.
  platform::TextBackground(4);
  platform::Window(1, 3, 80, 15);
  platform::ClrScr();
  platform::Window(5, 17, 60, 24);
  platform::TextColor(14);
  platform::TextBackground(1);
  char key = 'k';
  std::string command;
  ShowMenuSet(key, command, 1);
  // Tab moves to EDIT, and Down to its second item, Insert.
  EXPECT_EQ(command, "insert");
  const platform::WindowRect window = platform::CurrentWindow();
  EXPECT_EQ(window.x1, 5);
  EXPECT_EQ(window.y1, 17);
  EXPECT_EQ(window.x2, 60);
  EXPECT_EQ(window.y2, 24);
  EXPECT_EQ(platform::TextAttr, kAttrOf(14, 1));
  for (int row = 16; row <= 25; ++row) {
    EXPECT_EQ(ScreenRow(row), "") << row;
    EXPECT_EQ(AttrAt(40, row) & 0x70, 0) << row;
  }
  EXPECT_EQ(AttrAt(40, 10), kAttrOf(7, 4)); // the page above is untouched
}

// BookBackground colours the indicator's row, which tells it apart from the black command area.
// Ins flips InsertMode and redraws the indicator: white 15 when off, light cyan 11 when on.
TEST_F(MenuBar, InsToggleShowsTheNewInsertState) {
  colours::state.BookBackground = 5;
  ShowUntilKeysRunOut(1);
  EXPECT_EQ(platform::ReadText(74, 2, 5), "i off");
  EXPECT_EQ(AttrAt(74, 2), kAttrOf(15, 5)); // on the book's row, not the black command area
  ShowUntilKeysRunOut(1, "<Ins>");
  EXPECT_TRUE(console::state.InsertMode);
  EXPECT_EQ(platform::ReadText(74, 2, 5), "i on ");
  EXPECT_EQ(AttrAt(74, 2), kAttrOf(11, 5));
  EXPECT_EQ(RunMenu(1, "<Ins><Enter>").command, "appoint");
  EXPECT_FALSE(console::state.InsertMode);
  EXPECT_EQ(platform::ReadText(74, 2, 5), "i off");
}

// With a jump pending the menu reads no key: the main bar leaves as Esc would, and the clipboard
// menu chooses exit.
TEST_F(MenuBar, PendingJumpLeavesAtOnce) {
  console::state.JumpPending = true;
  const Outcome outcome = RunMenu(1, "");
  EXPECT_EQ(outcome.command, "date");
  EXPECT_EQ(outcome.key, 27);
  console::state.ClipboardMenuActive = true;
  EXPECT_EQ(RunMenu(3, "").command, "exit");
}

} // namespace
