// The line editor in kal's two forms: EditLine edits a text already on screen, PromptLine reads
// a new answer. Both use GetKey (clock, hot keys) and the program-wide InsertMode.
#pragma once

#include <string>

namespace console {

void EditLine(std::string& text, int length, int maxLength, bool& insertMode);
void PromptLine(std::string& text, int maxLength, bool& insertMode);

} // namespace console
