// The screens the key reader shows over whatever is on the screen: the context help of each
// tool, the main help and the jump command. Each draws, waits for its key straight from the
// keyboard (so F1 or F10 there only closes it) and leaves putting the screen back to its caller.
#pragma once

#include <cstdint>

#include "console/key_reader.h"

namespace help {

// Hands these screens to the key reader: once, before the first key is read.
void InstallHotKeyScreens();

// F1, F10, or a jump key during a search: the help of the screen waiting, the status screen or
// the jump command. The caller has saved the whole screen.
console::HotKeyEnd ShowHotKeyScreen(std::uint8_t scanCode);

void ShowFileReadHelp(); // saves and restores the screen itself
void ShowClipboardHelp();
void ShowIndexHelp();
void ShowSearchHelp(); // two pages, PgDn and PgUp between them
void ShowDirectoryHelp();
void ShowMainHelp();

// A navigation key or F5 during a search. True when a command was given: the search is to end
// and the main loop to run PendingCommand; false when the search goes on.
bool RunJumpCommand(std::uint8_t scanCode);

} // namespace help
