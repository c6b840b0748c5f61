// The index utility: the screen in which the user keeps the topic index of the current book.
#pragma once

#include <vector>

#include "console/menu_bar.h"

namespace topics {

// Runs until the user leaves it (or gives a navigation command, left in PendingCommand).
// printBook prints the current book arranged by its topics.
void IndexUtility(void (*printBook)());

// The INDEX menu, naming the current book and year.
std::vector<console::Menu> IndexMenu();

} // namespace topics
