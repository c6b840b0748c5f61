// Where the menu bar reopens.
#pragma once

#include <array>

namespace commands {

// Kept for the whole run, shared by the main bar (menus 1 to 4) and the colour bar (menus 1 to
// 7). The index and clipboard menus always open on item 1.
struct MenuMemoryState {
  int CurrentMenu = 1;                                       // 1 to 7
  std::array<int, 8> CurrentItem = {0, 1, 1, 1, 1, 1, 1, 1}; // [m]: item of menu m; [0] unused
};
inline MenuMemoryState MenuMemory;

} // namespace commands
