// Text helpers shared by kal and VSK.
#pragma once

#include <string>
#include <string_view>

namespace console {

void TrimLower(std::string& text);  // blanks off both ends, "A"-"Z" folded to lower case
void TrimBlanks(std::string& text); // blanks off both ends only (typed paths and file names)
std::string LowerCopy(std::string_view source);
bool IsBlank(std::string_view text); // empty or only blanks

} // namespace console
