// The clipboard of the day page: "clip" with an entry number copies that entry into the line
// clipboard; "clip" alone opens the CLIPBOARD menu.
#pragma once

#include <string>

namespace clip {

// The menu engine of the command area, passed in by the day page: it returns the chosen item
// (lower case) or a navigation command made by a key.
using MenuOperation = void (*)(char& key, std::string& command, int set);

// Runs in the command area (columns 1-80, rows 17-25), with navigation keys as commands.
void ClipboardMenu(int entryNumber, MenuOperation showMenu);

// Fills ClipLine from entry n of the page, or for 0 (or a number past the entries) from a line
// the user types, where an entry number may be given too.
void ChangeClipLine(int entryNumber);

} // namespace clip
