// What a terminal draws for one cell's attribute byte, for each kind of terminal and for the
// black-and-white text mode. Kept apart from curses so that tests can read a screen's colours
// as a terminal would show them.
#pragma once

#include <cstdint>

namespace platform {

enum class ColourDepth {
  None,       // no colours (or NO_COLOR): the monochrome adapter's attributes only
  Eight,      // the eight ANSI colours; bright text in bold
  Sixteen,    // the sixteen ANSI colours, in the terminal's own shades
  Palette256, // the VGA colours as the nearest of the 256-colour palette
  TrueColour, // the VGA colours themselves (24-bit)
};

struct CellLook {
  // Colours in the terminal's numbering: DOS colour numbers for Eight and Sixteen, palette
  // indices for Palette256, 0xRRGGBB values for TrueColour; not used for None.
  int fg = 7, bg = 0;
  bool bold = false, underline = false, reverse = false, blink = false, invisible = false;
  bool operator==(const CellLook&) const = default;
};

// monochrome: the black-and-white text mode, drawn with black, grey and white only, as a
// monochrome display showed the attributes. canBlink: the terminal can blink text (else blinking
// text is bold, so it still stands out).
CellLook LookOf(std::uint8_t attr, ColourDepth depth, bool monochrome, bool canBlink);

} // namespace platform
