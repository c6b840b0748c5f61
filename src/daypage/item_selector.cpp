// Choosing an entry by moving an arrow beside the page instead of typing its number.
#include <cstdint>

#include "console/key_reader.h"
#include "daypage/entry_editing.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "views/day_page_display.h"

namespace daypage {

namespace {

// The selector works in the window of rows 3 to 25; its rows are screen rows less 2.
constexpr int kWindowTop = 3;
// Columns 1 to 58 of a row are covered by the grey bar in move-to-before mode, and are put back
// from the saved page screen when the arrow leaves.
constexpr int kBarWidth = 58;
// A title equal to this text, spaces included, switches the selector to move-to-before mode.
constexpr const char* kMoveToBeforeTitle = "   Move To Before  ";

struct Selector {
  int arrowCol;  // window column of the arrow
  int cursorCol; // where the cursor rests
  int firstRow;  // window row of entry 1
  bool moveToBefore;

  // Maps an entry number to a screen row: with top 5, firstRow is 4, and entry 1 lands on screen
  // row 4 + 0 + 2 = 6.
  int ScreenRow(int selected) const { return firstRow + selected - 1 + kWindowTop - 1; }

  // Sets bit 7, keeps the low four bits of the text colour and puts the marker colour in bits 4 to
  // 6; text colour 14 on page background 1 gives 0x9E.
  std::uint8_t ArrowAttr() const {
    const int marker = platform::Monochrome() ? 1 : colours::state.PageBackground;
    return static_cast<std::uint8_t>(0x80 | (colours::state.TextColour & 0x0F) |
                                     ((marker & 7) << 4));
  }

  // Blanks the arrow on the book background. In move-to-before mode it also restores the bar's row
  // from the saved page screen, which is stored row by row from 1.
  void Erase(int selected) const {
    const int row = ScreenRow(selected);
    const auto blank = static_cast<std::uint8_t>((colours::state.BookBackground & 7) << 4);
    platform::PutCell(arrowCol, row, {' ', blank});
    if (moveToBefore) {
      for (int col = 1; col <= kBarWidth; ++col) {
        platform::PutCell(
            col, row, views::pageScreen.PageScreen[(row - 1) * platform::kScreenCols + col - 1]);
      }
    }
  }

  // In the move-to-before mode the moved entry travels with the arrow as a grey bar.
  void Draw(int selected) const {
    const int row = ScreenRow(selected);
    if (moveToBefore) {
      const int sourceRow = ScreenRow(store::DayPage.moveSource);
      for (int col = 1; col <= kBarWidth; ++col) {
        // Columns 1 and 2 stay blank; from column 3, the bar copies the moved entry's row, drawn
        // black on light grey.
        std::uint8_t ch = ' ';
        if (col >= 3)
          ch = views::pageScreen.PageScreen[(sourceRow - 1) * platform::kScreenCols + col - 1].ch;
        platform::PutCell(col, row, {ch, 0x70});
      }
    }
    platform::PutCell(arrowCol, row, {'<', ArrowAttr()});
    // The window starts at screen row 3, so screen row 6 is window row 4.
    platform::GotoXY(cursorCol, row - kWindowTop + 1);
  }
};

void WriteAt(int col, int row, const char* text) {
  platform::GotoXY(col, row);
  platform::WriteLn(text);
}

} // namespace

char ItemSelector(const std::string& title, int left, int top, int limit, int& selected,
                  std::string& key) {
  auto& console = console::state;
  const auto& colours = colours::state;
  console.CommandFromKey = false;
  const Selector selector{left + 46, left + 49, top - 1, title == kMoveToBeforeTitle};

  platform::TextColor(colours.TextColour);
  platform::TextBackground(0);
  WriteAt(20, 18, "select arrow up/dn");
  platform::TextBackground(colours.BookBackground);
  WriteAt(20, 19, title.c_str());
  platform::TextBackground(0);
  WriteAt(20, 21, "then:  Enter      ");
  WriteAt(23, 22, "Exit:  Space, Esc");

  // In move-to-before mode the arrow starts on the moved entry, otherwise on entry 1; a start
  // outside 1 to limit falls back to 1.
  selected = selector.moveToBefore ? store::DayPage.moveSource : 1;
  if (selected < 1 || selected > limit) selected = 1;
  selector.Draw(selected);

  char result = 0;
  while (result != 13 && result != 27) {
    char k = console::GetKey(console::KeyModeNormal);
    int next = selected;
    if (k == ' ') k = 27;
    if (k == 13 || k == 27) {
      result = k;
    } else if (k >= '0' && k <= '9') {
      // Digit keys jump straight to entries 1 to 10, with 0 standing for 10; a digit above limit
      // is ignored.
      const int digit = k == '0' ? 10 : k - '0';
      if (digit <= limit) next = digit;
    } else if (k == 0) {
      const std::uint8_t scan = console.LastScanCode;
      namespace sc = platform::scan;
      if (scan == sc::Down && selected < limit) {
        next = selected + 1;
      } else if (scan == sc::Up && selected > 1) {
        next = selected - 1;
      } else if (scan == sc::Home || scan == sc::End || scan == sc::CtrlPgDn ||
                 scan == sc::CtrlPgUp) {
        // These keys leave the selector as Esc. The page command they stand for is left pending,
        // and CommandFromKey is set for the caller.
        char ignored = 0;
        console::NavKeyCommand(scan, ignored, commands::nav.PendingCommand);
        console.CommandFromKey = true;
        result = 27;
      } else if (scan == sc::PgDn || scan == sc::PgUp) {
        // PgDn and PgUp leave the same way, with +1 or -1 left pending.
        commands::nav.PendingCommand = scan == sc::PgDn ? "+1" : "-1";
        console.CommandFromKey = true;
        result = 27;
      }
    }
    // Only a move repaints, erasing the old arrow and bar before drawing the new ones.
    if (next != selected) {
      selector.Erase(selected);
      selected = next;
      selector.Draw(selected);
    }
  }

  // Restores the dialogue window on rows 17 to 25, and its colours, for the caller.
  platform::Window(1, 17, 80, 25);
  platform::TextColor(colours.TextColour);
  platform::TextBackground(0);
  key = std::string(1, result);
  return result;
}

} // namespace daypage
