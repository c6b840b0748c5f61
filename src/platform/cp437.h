// Code page 437, the character set of every text in the program, and its Unicode glyphs.
#pragma once

#include <cstdint>

namespace platform {

// The glyph a CP437 byte shows on screen. Control bytes have glyphs too (a smiley for 1, a
// note for 13, an arrow for 27), so a stored byte is always drawn, never obeyed.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The CP437 byte (128-255) that shows a typed character; -1 when the code page has no glyph
// for it. Plain ASCII is not asked here: it is its own byte.
int UnicodeToCp437(char32_t ch);

} // namespace platform
