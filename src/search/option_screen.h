// The two screens that change the search, export and print options.
#pragma once

#include <string>

namespace search {

// A command holding "print" (any case) opens the printer page length screen; any other the
// option settings screen.
void OptionScreen(const std::string& commandText);

} // namespace search
