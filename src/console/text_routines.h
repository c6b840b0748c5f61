// Text helpers shared by kal and VSK.
#pragma once

#include <string>
#include <string_view>

namespace console {

void TrimLower(std::string& text);  // blanks off both ends, "A"-"Z" folded to lower case
std::string LowerCopy(std::string_view source);
bool IsBlank(std::string_view text);  // empty or only blanks

}  // namespace console
