// UTF-8, the spelling of file names and of the terminal's text, one character at a time.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the UTF-8 bytes of ch.
void AppendUtf8(std::string& out, char32_t ch);

// The character of text at position i, with i moved past it; false for a malformed, cut short,
// overlong or surrogate sequence and for a value past Unicode (i then stands somewhere after
// the lead byte).
bool NextUtf8Character(std::string_view text, std::size_t& i, char32_t& ch);

} // namespace platform
