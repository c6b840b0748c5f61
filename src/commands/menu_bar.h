#pragma once

#include <array>
#include <string>

namespace commands {

// Where the menu bar reopens: kept for the whole run, shared by the main bar (menus 1 to 4)
// and the colour bar (menus 1 to 7). The index and clipboard menus always open on item 1.
struct MenuMemoryState {
  int CurrentMenu = 1;                                       // 1 to 7
  std::array<int, 8> CurrentItem = {0, 1, 1, 1, 1, 1, 1, 1}; // [m]: item of menu m; [0] unused
};
inline MenuMemoryState MenuMemory;

// Menu sets: 1 main bar, 2 index utility, 3 clipboard, 4 colours.
// Returns the chosen item trimmed and lower-cased, or a navigation command made by a key.
// Left without a choice: command "date" and key Esc.
void ShowMenu(char& key, std::string& command, int set);

} // namespace commands
