// The sixteen text-mode colours as the VGA palette drew them, and what a terminal with more
// than sixteen colours can draw of them: the nearest colour of the 256-colour palette, or the
// value itself where the terminal takes 24-bit colour.
#pragma once

#include <cstdint>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

Rgb VgaColour(int colour); // colour 0-15 (brown is #AA5500, not dark yellow)

// The 256-colour palette's own values for 16-255 (the 6 x 6 x 6 cube and the grey ramp); 0-15
// are the terminal's choice, so they are given as the VGA colours of the same numbers.
Rgb PaletteColour(int index);
int NearestPaletteIndex(Rgb colour); // always one of 16-255, never a terminal-chosen 0-15

// Relative luminance and contrast ratio, as the usual accessibility guidelines compute them
// (1:1 to 21:1; text wants at least 4.5:1).
double Luminance(Rgb colour);
double Contrast(Rgb a, Rgb b);
constexpr double kReadableContrast = 4.5;

// The two colours a cell of text colour fg (0-15) on background bg (0-7) is drawn with.
// The background is always the VGA value (nearest, on a 256-colour terminal), so a row keeps
// one background whatever is written on it. Where text would read at less than 4.5:1 on it,
// the text is drawn paler (lighter text) or deeper (darker text) in its own hue, just as far as
// it takes to reach 4.5:1; text of the background's own colour stays hidden, as it was meant.
struct DrawnColours {
  int fg = 0, bg = 0; // 256-colour palette indices, or 0xRRGGBB values for 24-bit
};
DrawnColours PaletteColours(int fg, int bg);
DrawnColours TrueColours(int fg, int bg);
Rgb RgbOf(int trueColour); // 0xRRGGBB to its parts

} // namespace platform
