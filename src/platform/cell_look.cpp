#include "platform/cell_look.h"

#include <array>
#include <optional>

#include "platform/vga_palette.h"

namespace platform {
namespace {

constexpr int kBlack = 0, kGrey = 7, kWhite = 15;

// PaletteColours and TrueColours search for a readable shade; each pair is worked out once.
DrawnColours Drawn(int fg, int bg, ColourDepth depth) {
  static std::array<std::optional<DrawnColours>, 256> palette, truecolour;
  auto& cache = depth == ColourDepth::Palette256 ? palette : truecolour;
  auto& entry = cache[static_cast<std::size_t>(fg * 16 + bg)];
  if (!entry)
    entry = depth == ColourDepth::Palette256 ? PaletteColours(fg, bg) : TrueColours(fg, bg);
  return *entry;
}

// The monochrome adapter: a background other than black is inverse video, a bright foreground
// is intense, foreground 1 (blue, the hot-key colour) is underlined, black on black is not
// shown. Inverse video stays inverse when underlined: a hot-key letter in a highlighted item.
void MonochromeAttributes(int fg, int bg, CellLook& look) {
  look.reverse = bg != kBlack;
  look.bold = look.bold || (fg & 8) != 0;
  look.underline = (fg & 7) == 1;
  look.invisible = fg == kBlack && bg == kBlack;
}

// The same attributes drawn with the terminal's colours, in three tones: grey text on black,
// white for intense text, black on grey for inverse (on white where it is intense). Colour is
// what a monochrome screen must not show, so nothing here depends on the colours chosen.
void MonochromeTones(int fg, int bg, ColourDepth depth, CellLook& look) {
  const bool intense = (fg & 8) != 0;
  look.underline = (fg & 7) == 1;
  if (bg != kBlack) {
    const bool whiteBack = intense && depth != ColourDepth::Eight && depth != ColourDepth::Sixteen;
    look.fg = kBlack;
    look.bg = whiteBack ? kWhite : kGrey;
  } else if (fg == kBlack) {
    look.fg = look.bg = kBlack;
  } else {
    look.fg = intense ? kWhite : kGrey;
    look.bg = kBlack;
  }
}

} // namespace

CellLook LookOf(std::uint8_t attr, ColourDepth depth, bool monochrome, bool canBlink) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellLook look;
  if ((attr & 0x80) != 0) {
    look.blink = canBlink;
    look.bold = !canBlink;
  }
  if (depth == ColourDepth::None) {
    MonochromeAttributes(fg, bg, look);
    return look;
  }
  look.fg = fg;
  look.bg = bg;
  if (monochrome) MonochromeTones(fg, bg, depth, look);
  switch (depth) {
  case ColourDepth::Eight:
    if ((look.fg & 8) != 0) look.bold = true;
    look.fg &= 7;
    break;
  case ColourDepth::Palette256:
  case ColourDepth::TrueColour: {
    const DrawnColours drawn = Drawn(look.fg, look.bg, depth);
    look.fg = drawn.fg;
    look.bg = drawn.bg;
    break;
  }
  default:
    break;
  }
  return look;
}

} // namespace platform
