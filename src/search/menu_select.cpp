/*
 * Draws a column of items, highlights the current one in black on light grey, and loops on keys
 * until one is chosen. Up and Down move the bar without wrapping, and a letter jumps to the item
 * it begins. Enter, space, e or x take the highlighted item. Esc or a pending hot-key command
 * takes the last item. The caller's window is saved and restored, and the colours are left white
 * on black.
 */
#include "search/menu_select.h"

#include <algorithm>

#include "console/key_reader.h"
#include "platform/colour_numbers.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"

namespace search {
namespace {

using namespace platform::colour;

void DrawItem(std::string_view item, int col, int row, int foreground, int background) {
  platform::TextColor(foreground);
  platform::TextBackground(background);
  platform::GotoXY(col, row);
  platform::Write(item);
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// The item whose first letter after the leading blank is key; 0 when there is none.
int ItemOfLetter(std::span<const std::string_view> items, char key) {
  // Keys are lowered before this test, so E and e find the same item.
  if (!(key >= 'a' && key <= 'z')) return 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].size() > 1 && Lower(items[i][1]) == key) return static_cast<int>(i) + 1;
  return 0;
}

bool ChoosesHighlighted(char key) {
  return key == platform::key::Enter || key == ' ' || key == 'e' || key == 'x';
}

} // namespace

void MenuSelect(int colour, int col, int firstRow, std::span<const std::string_view> items,
                int& selection) {
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  selection = std::clamp(selection, 1, count);
  const platform::WindowRect window = platform::CurrentWindow();
  // Items are placed in whole-screen coordinates, whatever window the caller had.
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  auto draw = [&](int item, bool highlighted) {
    DrawItem(items[static_cast<std::size_t>(item - 1)], col, firstRow + item - 1,
             highlighted ? kBlack : colour, highlighted ? kLightGrey : kBlack);
  };
  for (int item = 1; item <= count; ++item)
    draw(item, false);
  draw(selection, true);

  for (;;) {
    const char key = Lower(console::GetKey(console::KeyModeNormal));
    // A command given through a hot key leaves the menu as Esc does.
    if (key == platform::key::Esc || console::state.JumpPending) {
      selection = count;
      break;
    }
    if (key == 0) {
      const std::uint8_t code = console::state.LastScanCode;
      const int moved = code == platform::scan::Down ? selection + 1
                        : code == platform::scan::Up ? selection - 1
                                                     : selection;
      if (moved >= 1 && moved <= count && moved != selection) {
        draw(selection, false);
        selection = moved;
        draw(selection, true);
      }
      continue;
    }
    // Letters are looked up before ChoosesHighlighted. So e picks an item whose letter is e, such
    // as the option screen's Exit, and takes the highlighted item only when no item begins with e.
    if (const int lettered = ItemOfLetter(items, key); lettered != 0) {
      selection = lettered;
      break;
    }
    if (ChoosesHighlighted(key)) break;
  }
  platform::TextColor(kWhite);
  platform::TextBackground(kBlack);
  platform::Window(window.x1, window.y1, window.x2, window.y2);
}

} // namespace search
