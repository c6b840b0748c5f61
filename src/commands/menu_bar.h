#pragma once

#include <string>

namespace commands {
// Menu sets: 1 main bar, 2 index utility, 3 clipboard, 4 colours.
void ShowMenu(char& key, std::string& command, int set);
}
