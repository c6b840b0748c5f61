// The main menu bar, built afresh for every call of the menu engine so the descriptions name
// the current year, book and switch states.
#pragma once

#include <vector>

#include "console/menu_bar.h"

namespace commands {

// FILES, EDIT, MODE and OPTIONS.
std::vector<console::Menu> MainMenuBar();

} // namespace commands
