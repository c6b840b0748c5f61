// Paints the current day page (rows 3 to 15) and keeps a copy of the painted screen.
#pragma once

#include <array>
#include <string>

#include "state/page_screen.h"

namespace views {

void ShowDayPage(int& count, std::array<std::string, 13>& entries, std::string& header);

} // namespace views
