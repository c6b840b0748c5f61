// Code page 437, the character set of every text in the program, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph a CP437 byte shows on screen. Control bytes have glyphs too (a smiley for 1, a
// note for 13, an arrow for 27), so a stored byte is always drawn, never obeyed.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The CP437 byte (128-255) that shows a typed character; -1 when the code page has no glyph
// for it. Plain ASCII is not asked here: it is its own byte.
int UnicodeToCp437(char32_t ch);

// A name typed on the screen (code page bytes) as the file system spells it, in UTF-8: a typed
// "é" (130) becomes the two bytes of U+00E9. Bytes below 128 stay as they are.
std::string Utf8OfCp437(std::string_view bytes);

// A file system name in UTF-8 as the screen can show it: each character as its code page byte,
// "?" for one the code page lacks and for each byte that is no UTF-8.
std::string Cp437OfUtf8(std::string_view utf8);

} // namespace platform
