/*
 * Runs a bar of pull-down menus in the screen's bottom ten rows and returns the chosen item's text
 * or a navigation command. ShowMenu copies the menus into a MenuRun, picks the colours, loads
 * remembered positions and clears the window. It then hands over to BarLoop, or to PullDown alone
 * in single-menu mode. PullDown draws the current box and reads keys until it gets a choice, a
 * move to a neighbouring menu or a way out; BarLoop moves the highlighted title and reopens.
 * Afterwards the command is trimmed and lower-cased, the window and attribute are put back, and
 * the positions are stored.
 */
#include "console/menu_bar.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "console/key_reader.h"
#include "console/screen_context.h"
#include "console/text_routines.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/menu_memory.h"
#include "state/shell_state.h"

namespace console {
namespace {

namespace scan = platform::scan;

// The menu's window (screen rows 16 to 25) and where things stand in it.
constexpr int kTopRow = 16;
constexpr int kBottomRow = 25;
// Rows and columns from here on are inside the window: row 1 is screen row 16 and row 10 is screen
// row 25.
constexpr int kBarRow = 1;
constexpr int kDescriptionRow = 10;
constexpr int kDescriptionColumn = 16;
constexpr int kDescriptionWidth = 50;
constexpr int kLastBoxRow = 9; // the deepest a pull-down reaches, closing row included
constexpr char kDoubleLine = static_cast<char>(205);

constexpr int kBlack = 0, kBlue = 1, kBrown = 6, kLightGrey = 7, kLightCyan = 11, kYellow = 14,
              kWhite = 15;

// Foreground and background for each part of the bar and pull-down; ChooseColours fills them in
// declaration order.
struct MenuColours {
  int bar, title, titleBack, currentTitleBack, itemText, hotLetter, boxBack, currentItem,
      currentItemBack, currentHotLetter;
};

// Treated as monochrome if the startup settings say there is no colour display or the platform
// reports a monochrome screen.
bool MonochromeDisplay() { return !shell::startup.ColourDisplay || platform::Monochrome(); }

MenuColours ChooseColours() {
  if (MonochromeDisplay()) {
    // A monochrome screen has only intensity, underline and inverse: titles and items in
    // plain video, the current title and item inverse, every hot-key letter in colour 1, which
    // such a screen underlines (in the inverse item too).
    return {kWhite, kWhite, kBlack, kLightGrey, kLightGrey,
            kBlue,  kBlack, kBlack, kLightGrey, kBlue};
  }
  // On a black page the titles and boxes get a brown background and white text; otherwise they
  // take the page colour.
  const bool blackPage = colours::state.PageBackground == kBlack;
  const int titleBack = blackPage ? kBrown : colours::state.PageBackground;
  return {kLightCyan,
          blackPage ? kWhite : kYellow,
          titleBack,
          colours::state.HighlightBackground,
          blackPage ? kWhite : colours::state.TextColour,
          kLightCyan,
          titleBack,
          kLightCyan,
          kBlack,
          kLightCyan};
}

// Every write sets both colours and the position, so no call depends on what the previous one left
// behind.
void Put(int col, int row, std::string_view text, int fg, int bg) {
  platform::TextColor(fg);
  platform::TextBackground(bg);
  platform::GotoXY(col, row);
  platform::Write(text);
}

// The insert indicator at screen column 74, row 2, on the book's background of that row (the
// caller's own background is the black command area).
void DrawInsertIndicator(int fg) {
  // Widens the window to the whole screen because row 2 lies above the menu window; the saved
  // context puts the menu window back.
  const console::ScreenContext saved = console::SaveContext();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  Put(74, 2, console::state.InsertMode ? "i on " : "i off", fg,
      MonochromeDisplay() ? kBlack : colours::state.BookBackground);
  console::RestoreContext(saved);
}

// NextMenu and PreviousMenu are handled inside BarLoop; every other outcome ends the run.
enum class Outcome { Chosen, NextMenu, PreviousMenu, Navigation, NoChoice };

// Everything one ShowMenu call works on. It holds its own copy of the menus, so only item and
// current change during the run.
struct MenuRun {
  std::vector<Menu> menus;
  std::vector<int> item; // current item of each menu, 1-based
  int current = 1;       // current menu, 1-based
  // Set while the index utility or the clipboard menu runs: Tab, Left and Right then do nothing,
  // and Esc chooses the last item.
  bool singleMenu = false;
  bool lettersChoose = true;
  bool pasteLeaves = false;
  MenuColours colours{};
  std::string result; // the chosen item's text, or a navigation command

  // Both accessors turn the 1-based current into a vector index.
  Menu& menu() { return menus[current - 1]; }
  int& currentItem() { return item[current - 1]; }
};

void DrawTitle(const MenuRun& run, int m, bool highlighted) {
  const Menu& menu = run.menus[m - 1];
  Put(menu.column, kBarRow, menu.title, run.colours.title,
      highlighted ? run.colours.currentTitleBack : run.colours.titleBack);
}

// Fills the bar row with the double line first, then draws every title at its own column, none
// highlighted.
void DrawBar(const MenuRun& run) {
  Put(1, kBarRow, std::string(platform::kScreenCols, kDoubleLine), run.colours.bar, kBlack);
  for (int m = 1; m <= static_cast<int>(run.menus.size()); ++m)
    DrawTitle(run, m, false);
}

// Item i stands on row i + 1: in the box from column c - 1 to c + 10, or, as the current item,
// as a bar from column c to c + 9 inside the box (light cyan on black in colour).
void DrawItem(MenuRun& run, int i, bool current) {
  const Menu& menu = run.menu();
  const std::string& text = menu.items[i - 1].text;
  const int c = menu.column;
  const int row = i + 1;
  const std::string_view letter = std::string_view(text).substr(1, 1);
  const MenuColours& colours = run.colours;
  const int back = colours.boxBack;
  Put(c - 1, row, " ", colours.itemText, back);
  Put(c, row, std::string_view(text).substr(0, 1), colours.itemText, back);
  Put(c + 1, row, letter, colours.hotLetter, back);
  // Plain drawing shows characters 2 to 9 of the text at columns c + 2 to c + 9; the blanks at c -
  // 1 and c + 10 make the box 12 columns wide.
  Put(c + 2, row, std::string_view(text).substr(2, 8), colours.itemText, back);
  Put(c + 10, row, " ", colours.itemText, back);
  // The current item redraws columns c to c + 9 with only seven text characters. For example, "
  // Appoint  " shows "ppoint " after the hot letter, and c + 9 becomes a bar blank.
  if (current) {
    const int fg = colours.currentItem, bar = colours.currentItemBack;
    Put(c, row, " ", fg, bar);
    Put(c + 1, row, letter, colours.currentHotLetter, bar);
    Put(c + 2, row, std::string_view(text).substr(2, 7), fg, bar);
    Put(c + 9, row, " ", fg, bar);
  }
}

// The full 50 columns are blanked first, so a shorter description leaves nothing of the previous
// one behind.
void DrawDescription(MenuRun& run) {
  const int fg = colours::state.TextColour;
  const int bg = colours::state.BookBackground;
  Put(kDescriptionColumn, kDescriptionRow, std::string(kDescriptionWidth, ' '), fg, bg);
  Put(kDescriptionColumn, kDescriptionRow, run.menu().items[run.currentItem() - 1].description, fg,
      bg);
}

// Row count + 2, just below the last item, gets a 12-column blank as the box's closing row.
void DrawBox(MenuRun& run) {
  const int count = static_cast<int>(run.menu().items.size());
  for (int i = 1; i <= count; ++i)
    DrawItem(run, i, i == run.currentItem());
  Put(run.menu().column - 1, count + 2, std::string(12, ' '), run.colours.itemText,
      run.colours.boxBack);
  DrawDescription(run);
}

// Blanks 13 columns from c - 1 on rows 2 to 9, the deepest any box reaches. It uses the current
// menu, so BarLoop calls it before current changes.
void ClearBox(const MenuRun& run) {
  const int c = run.menus[run.current - 1].column;
  for (int row = 2; row <= kLastBoxRow; ++row)
    Put(c - 1, row, std::string(13, ' '), kWhite, kBlack);
}

// Redraws the old row plain, then the new row highlighted, then the new description.
void MoveTo(MenuRun& run, int i) {
  DrawItem(run, run.currentItem(), false);
  run.currentItem() = i;
  DrawItem(run, i, true);
  DrawDescription(run);
}

// The item whose first letter is the key, letter case ignored; 0 when none.
int ItemForLetter(const Menu& menu, char key) {
  // The cast to unsigned char keeps std::tolower away from negative values.
  const auto lower = [](char ch) { return std::tolower(static_cast<unsigned char>(ch)); };
  for (int i = 1; i <= static_cast<int>(menu.items.size()); ++i) {
    // Index 1 is the letter after the leading blank. The first match wins, so a second item with
    // the same letter can be reached only by arrow keys.
    if (lower(menu.items[i - 1].text[1]) == lower(key)) return i;
  }
  return 0;
}

// result keeps the untrimmed item text; ShowMenu trims and lower-cases it afterwards.
Outcome Choose(MenuRun& run, int i) {
  run.result = run.menu().items[i - 1].text;
  return Outcome::Chosen;
}

// Draws the current menu's pull-down and reads keys until it has a result.
Outcome PullDown(MenuRun& run) {
  DrawBox(run);
  const int count = static_cast<int>(run.menu().items.size());
  for (;;) {
    // A jump command given elsewhere unwinds every waiting screen, the menu too.
    if (console::state.JumpPending) return run.singleMenu ? Choose(run, count) : Outcome::NoChoice;
    const char key = console::GetKey(console::KeyModeNormal);
    // A pasted key is pushed back for the next reader, and the menu closes with no choice.
    if (run.pasteLeaves && platform::LastKeyPasted()) {
      platform::UnreadKey(key);
      return Outcome::NoChoice;
    }
    if (key == platform::key::Enter) return Choose(run, run.currentItem());
    if (key == platform::key::Esc) {
      // In a single menu, Esc chooses the last item, so the caller gets that item's text instead
      // of no choice.
      return run.singleMenu ? Choose(run, count) : Outcome::NoChoice;
    }
    if (key == platform::key::Tab) {
      if (!run.singleMenu) return Outcome::NextMenu;
      continue;
    }
    // A plain character: with lettersChoose, the matching item is highlighted and chosen at once.
    // With no match, or without lettersChoose, the key is ignored.
    if (key != 0) {
      const int i = run.lettersChoose ? ItemForLetter(run.menu(), key) : 0;
      if (i != 0) {
        MoveTo(run, i);
        return Choose(run, i);
      }
      continue;
    }
    const std::uint8_t code = console::state.LastScanCode;
    switch (code) {
    case scan::Down:
      // Wraps around: with 4 items, Down from item 4 gives 4 % 4 + 1 = 1.
      MoveTo(run, run.currentItem() % count + 1);
      break;
    case scan::Up:
      // Up from item 1 with 4 items gives (1 + 4 - 2) % 4 + 1 = 4; adding count keeps the operand
      // from going negative.
      MoveTo(run, (run.currentItem() + count - 2) % count + 1);
      break;
    case scan::Right:
      if (!run.singleMenu) return Outcome::NextMenu;
      break;
    case scan::Left:
    case scan::ShiftTab:
      if (!run.singleMenu) return Outcome::PreviousMenu;
      break;
    case scan::Ins:
      // Ins toggles the shared insert mode and redraws the mark in light cyan; the menu stays
      // open.
      console::state.InsertMode = !console::state.InsertMode;
      DrawInsertIndicator(kLightCyan);
      break;
    case scan::PgUp:
    case scan::PgDn:
      // PgUp and PgDn set their command here; the other navigation keys go through NavKeyCommand.
      console::state.CommandFromKey = true;
      run.result = code == scan::PgUp ? "-1" : "+1";
      return Outcome::Navigation;
    case scan::Home:
    case scan::End:
    case scan::CtrlPgDn:
    case scan::CtrlPgUp: {
      char navKey = 0; // the caller's key stays as it was
      console::NavKeyCommand(code, navKey, run.result);
      return Outcome::Navigation;
    }
    default:
      break;
    }
  }
}

// Each move clears the box, unhighlights the old title and wraps current. For example, with three
// menus, Right from 3 gives 1, and Left from 1 gives (1 + 3 - 2) % 3 + 1 = 3.
Outcome BarLoop(MenuRun& run) {
  const int menuCount = static_cast<int>(run.menus.size());
  DrawTitle(run, run.current, true);
  for (;;) {
    const Outcome outcome = PullDown(run);
    if (outcome != Outcome::NextMenu && outcome != Outcome::PreviousMenu) return outcome;
    ClearBox(run);
    DrawTitle(run, run.current, false);
    run.current = outcome == Outcome::NextMenu ? run.current % menuCount + 1
                                               : (run.current + menuCount - 2) % menuCount + 1;
    DrawTitle(run, run.current, true);
  }
}

// Every menu starts on item 1 with the first menu current; remembered positions replace these only
// where they are in range.
void LoadMemory(MenuRun& run, bool remembered) {
  const int menuCount = static_cast<int>(run.menus.size());
  run.item.assign(menuCount, 1);
  run.current = 1;
  if (!remembered) return;
  // The two remembered sets share the memory and differ in size: anything out of this set's
  // range opens on the first menu or item.
  const int m = commands::MenuMemory.CurrentMenu;
  run.current = m >= 1 && m <= menuCount ? m : 1;
  for (int i = 1; i <= menuCount; ++i) {
    // CurrentItem is indexed by the 1-based menu number.
    const int item = commands::MenuMemory.CurrentItem[i];
    if (item >= 1 && item <= static_cast<int>(run.menus[i - 1].items.size())) {
      run.item[i - 1] = item;
    }
  }
}

// Writes back where the run ended, whatever the outcome, so the next remembered run reopens there.
void StoreMemory(const MenuRun& run, bool remembered) {
  if (!remembered) return;
  commands::MenuMemory.CurrentMenu = run.current;
  for (int i = 1; i <= static_cast<int>(run.menus.size()); ++i) {
    commands::MenuMemory.CurrentItem[i] = run.item[i - 1];
  }
}

} // namespace

// Descriptions are cut to fit the 50 blanks DrawDescription clears; item texts are taken as given.
Menu MakeMenu(std::string title, int column,
              std::initializer_list<std::pair<const char*, std::string>> items) {
  Menu menu{std::move(title), column, {}};
  for (const auto& [text, description] : items) {
    menu.items.push_back({text, description.substr(0, kMenuDescriptionWidth)});
  }
  return menu;
}

void ShowMenu(char& key, std::string& command, const std::vector<Menu>& menus,
              MenuBehaviour behaviour) {
  MenuRun run;
  run.menus = menus;
  // Single-menu mode depends only on program state; in that mode only menus[0] is pulled down.
  run.singleMenu = console::state.IndexUtilityActive || console::state.ClipboardMenuActive;
  run.lettersChoose = behaviour.lettersChoose;
  run.pasteLeaves = behaviour.pasteLeaves && !run.singleMenu;
  run.colours = ChooseColours();
  LoadMemory(run, behaviour.remembered);

  const console::ScreenContext caller = console::SaveContext();
  platform::ShowCursor(false);
  // The insert mark goes up in white on opening; Ins inside a pull-down redraws it in light cyan.
  DrawInsertIndicator(kWhite);

  // From here on the window is the menu area; the caller's window comes back from the saved
  // context at the end.
  platform::Window(1, kTopRow, platform::kScreenCols, kBottomRow);
  platform::TextBackground(kBlack);
  platform::ClrScr();

  Outcome outcome = Outcome::NoChoice;
  // With no menus, nothing is drawn or read, and the outcome stays NoChoice.
  if (!run.menus.empty()) {
    DrawBar(run);
    if (run.singleMenu) {
      run.current = 1;
      Put(50, 4, "Press Escape to main menu", colours::state.TextColour, kBlack);
      Put(50, 5, "F1= help", colours::state.TextColour, kBlack);
      outcome = PullDown(run);
    } else {
      outcome = BarLoop(run);
    }
  }

  // NoChoice gives an empty command, which becomes "date". For example, Esc on the bar returns
  // "date" with key Esc, while a navigation outcome keeps its command.
  command = outcome == Outcome::NoChoice ? std::string() : run.result;
  console::TrimLower(command);
  if (command.empty()) command = "date";
  platform::TextBackground(kBlack);
  platform::ClrScr();
  platform::Window(caller.window.x1, caller.window.y1, caller.window.x2, caller.window.y2);
  platform::TextAttr = caller.attr;

  // key changes only when nothing was chosen; otherwise it keeps the caller's value.
  if (outcome == Outcome::NoChoice) key = platform::key::Esc;
  StoreMemory(run, behaviour.remembered);
}

} // namespace console
