// VSK's form of the line editor: reads keys straight from the keyboard (no clock, no hot keys),
// shows "INSERT ON"/"INSERT OFF" at the top left, and only Enter ends the input.
#pragma once

#include <string>

namespace console {

void VskPromptLine(std::string& text, int maxLength, bool& insertMode);

} // namespace console
