// Typographic characters the code page lacks, and the plain forms they are typed as: dashes
// become "-", curly quotes straight ones, a no-break space a blank, an ellipsis three dots.
// Typing, and every text brought in from outside, take the same forms.
#pragma once

#include <string_view>

namespace platform {

// The plain form of ch; empty when ch has none.
std::string_view PlainFormOf(char32_t ch);

} // namespace platform
