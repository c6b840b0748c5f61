// Paints the current day page (rows 3 to 15) and keeps a copy of the painted screen.
#pragma once

#include <array>
#include <string>

#include "platform/screen.h"

namespace daypage {

void ShowDayPage(int& count, std::array<std::string, 13>& entries, std::string& header);

inline platform::ScreenImage PageScreen{};  // the screen after the last full repaint

}  // namespace daypage
