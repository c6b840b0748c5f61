// The clipboard of the day page: "clip" with an entry number copies that entry into the line
// clipboard; "clip" alone opens the CLIPBOARD menu.
#pragma once

#include <string>
#include <vector>

#include "console/menu_bar.h"

namespace clip {

// Runs in the command area (columns 1-80, rows 17-25), with navigation keys as commands.
void ClipboardMenu(int entryNumber);

// The CLIPBOARD menu.
std::vector<console::Menu> ClipboardMenuSet();

// Fills ClipLine from entry n of the page, or for 0 (or a number past the entries) from a line
// the user types, where an entry number may be given too.
void ChangeClipLine(int entryNumber);

} // namespace clip
