// A column of menu items with a highlighted bar, chosen by arrows, Enter or an item's letter.
#pragma once

#include <span>
#include <string_view>

namespace search {

// Items are drawn from screen row firstRow down at column col in colour on black; selection
// (1-based) is the highlighted item on entry and the chosen one on return. Esc chooses the last
// item.
void MenuSelect(int colour, int col, int firstRow, std::span<const std::string_view> items,
                int& selection);

} // namespace search
