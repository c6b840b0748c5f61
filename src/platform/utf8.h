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

// The most characters of a user's argument a message repeats.
constexpr std::size_t kMessageArgumentChars = 200;

// An argument as a message may quote it: cut after `most` characters (never inside one) with
// "…" in place of the rest, so a line pasted by mistake does not flood the terminal. Bytes that
// are no UTF-8 count as one character each.
std::string ShortForMessage(std::string_view text, std::size_t most = kMessageArgumentChars);

} // namespace platform
