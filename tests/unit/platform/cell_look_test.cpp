#include "platform/cell_look.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/vga_palette.h"

using namespace platform;

namespace {

std::uint8_t Attr(int fg, int bg, bool blink = false) {
  return static_cast<std::uint8_t>(fg + 16 * bg + (blink ? 128 : 0));
}

Rgb Shown(int colour, ColourDepth depth) {
  return depth == ColourDepth::Palette256 ? PaletteColour(colour) : RgbOf(colour);
}

// A colour as drawn when nothing is changed for readability.
int Plain(int colour, ColourDepth depth) {
  const Rgb vga = VgaColour(colour);
  return depth == ColourDepth::Palette256 ? NearestPaletteIndex(vga)
                                          : vga.r << 16 | vga.g << 8 | vga.b;
}

} // namespace

TEST(VgaPalette, EachColourTakesTheNearestOfThe256) {
  // Brown is the VGA's #AA5500, never the dark yellow of the ANSI colour 3; the greys come from
  // the grey ramp, and nothing from 0-15, whose shades each terminal chooses.
  constexpr std::array<int, 16> kIndex = {16,  19, 34, 37, 124, 127, 130, 248,
                                          240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(NearestPaletteIndex(VgaColour(colour)), kIndex[static_cast<std::size_t>(colour)]);
  }
  EXPECT_EQ(VgaColour(6), (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(PaletteColour(130), (Rgb{0xAF, 0x5F, 0x00}));
  EXPECT_EQ(PaletteColour(248), (Rgb{0xA8, 0xA8, 0xA8}));
}

TEST(VgaPalette, ContrastAsTheGuidelinesCountIt) {
  EXPECT_NEAR(Contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(VgaColour(15), VgaColour(6)), 5.24, 0.01);       // white on brown
  EXPECT_NEAR(Contrast(VgaColour(15), {0xCD, 0xCD, 0x00}), 1.70, 0.01); // on ANSI 3, as drawn
}

TEST(CellLook, EightAndSixteenColoursDrawAsTheyAlwaysHave) {
  struct Case {
    std::uint8_t attr;
    ColourDepth depth;
    CellLook look;
  };
  const Case cases[] = {
      {Attr(14, 1), ColourDepth::Sixteen, {.fg = 14, .bg = 1}},
      {Attr(12, 0, true), ColourDepth::Sixteen, {.fg = 12, .bg = 0, .blink = true}},
      {Attr(14, 6), ColourDepth::Eight, {.fg = 6, .bg = 6, .bold = true}},
      {Attr(3, 7), ColourDepth::Eight, {.fg = 3, .bg = 7}},
      {Attr(1, 4, true), ColourDepth::Eight, {.fg = 1, .bg = 4, .blink = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(LookOf(c.attr, c.depth, false, true), c.look);
  }
  // A terminal that cannot blink makes blinking text bold instead.
  EXPECT_EQ(LookOf(Attr(12, 0, true), ColourDepth::Sixteen, false, false),
            (CellLook{.fg = 12, .bg = 0, .bold = true}));
}

TEST(CellLook, MoreColoursDrawTheVgaColours) {
  const CellLook brown = LookOf(Attr(15, 6), ColourDepth::Palette256, false, true);
  EXPECT_EQ(brown.bg, 130);
  EXPECT_EQ(brown.fg, 231);
  const CellLook exact = LookOf(Attr(15, 6), ColourDepth::TrueColour, false, true);
  EXPECT_EQ(exact.bg, 0xAA5500);
  EXPECT_EQ(exact.fg, 0xFFFFFF);
  EXPECT_EQ(LookOf(Attr(14, 1), ColourDepth::Palette256, false, true),
            (CellLook{.fg = 227, .bg = 19}));
}

// Text reads at 4.5:1 on every background where a shade of it can: drawn paler (text lighter
// than its background) or deeper (darker) in its own hue, as far as it takes. Yellow on brown
// from the 256 colours, light cyan on brown even in the VGA's own values. Where not even white
// (or black) would read, the colours stay as chosen. Backgrounds never change, so a row keeps
// one background.
TEST(CellLook, TextReadsOnEveryBackgroundWhereItCan) {
  for (ColourDepth depth : {ColourDepth::Palette256, ColourDepth::TrueColour}) {
    for (int bg = 0; bg < 8; ++bg) {
      const int background = LookOf(Attr(0, bg), depth, false, true).bg;
      for (int fg = 0; fg < 16; ++fg) {
        if (fg == bg) continue;
        SCOPED_TRACE(testing::Message()
                     << "depth " << static_cast<int>(depth) << " fg " << fg << " bg " << bg);
        const CellLook look = LookOf(Attr(fg, bg), depth, false, true);
        EXPECT_EQ(look.bg, background);
        const bool lighter = Luminance(VgaColour(fg)) >= Luminance(VgaColour(bg));
        const Rgb extreme = lighter ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        const double drawn = Contrast(Shown(look.fg, depth), Shown(look.bg, depth));
        if (Contrast(extreme, Shown(look.bg, depth)) >= kReadableContrast)
          EXPECT_GE(drawn, kReadableContrast);
        else
          EXPECT_EQ(look.fg, Plain(fg, depth));
      }
    }
  }
  // Where the VGA colour already reads, it is drawn unchanged.
  EXPECT_EQ(LookOf(Attr(14, 6), ColourDepth::TrueColour, false, true).fg, 0xFFFF55);
  const Rgb paleYellow =
      PaletteColour(LookOf(Attr(14, 6), ColourDepth::Palette256, false, true).fg);
  EXPECT_EQ(paleYellow.r, 255);
  EXPECT_EQ(paleYellow.g, 255);
  EXPECT_GT(paleYellow.b, 0x5F); // still yellow, paler than 227
}

TEST(CellLook, HiddenTextStaysHidden) {
  for (ColourDepth depth : {ColourDepth::Palette256, ColourDepth::TrueColour}) {
    for (int colour = 0; colour < 8; ++colour) {
      const CellLook look = LookOf(Attr(colour, colour), depth, false, true);
      EXPECT_EQ(look.fg, look.bg) << colour;
    }
  }
}

// The black-and-white mode on a colour terminal: every attribute in black, grey or white.
TEST(CellLook, MonochromeHasNoColourOnAnyTerminal) {
  for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Palette256,
                            ColourDepth::TrueColour}) {
    for (int attr = 0; attr < 256; ++attr) {
      SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << " attr " << attr);
      const CellLook look = LookOf(static_cast<std::uint8_t>(attr), depth, true, true);
      if (depth == ColourDepth::Eight || depth == ColourDepth::Sixteen) {
        EXPECT_TRUE(look.fg == 0 || look.fg == 7 || look.fg == 15) << look.fg;
        EXPECT_TRUE(look.bg == 0 || look.bg == 7) << look.bg;
      } else {
        for (const Rgb rgb : {Shown(look.fg, depth), Shown(look.bg, depth)}) {
          EXPECT_EQ(rgb.r, rgb.g);
          EXPECT_EQ(rgb.g, rgb.b);
        }
      }
    }
  }
}

// What a monochrome display made of the attributes, with colours or without.
TEST(CellLook, MonochromeShowsIntensityUnderlineAndInverse) {
  struct Case {
    const char* what;
    std::uint8_t attr;
    bool bold, underline, reverse;
    int fg, bg; // DOS colours on a 16-colour terminal
  };
  const Case cases[] = {
      {"plain", Attr(7, 0), false, false, false, 7, 0},
      {"a colour is plain", Attr(3, 0), false, false, false, 7, 0},
      {"bright", Attr(14, 0), true, false, false, 15, 0},
      {"hot-key colour", Attr(1, 0), false, true, false, 7, 0},
      {"hot key in an inverse item", Attr(1, 7), false, true, true, 0, 7},
      {"inverse", Attr(0, 7), false, false, true, 0, 7},
      {"any background is inverse", Attr(15, 6), true, false, true, 0, 7},
      {"black on black", Attr(0, 0), false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CellLook plain = LookOf(c.attr, ColourDepth::None, true, true);
    EXPECT_EQ(plain.bold, c.bold);
    EXPECT_EQ(plain.underline, c.underline);
    EXPECT_EQ(plain.reverse, c.reverse);
    const CellLook toned = LookOf(c.attr, ColourDepth::Sixteen, true, true);
    EXPECT_EQ(toned.underline, c.underline);
    EXPECT_EQ(toned.fg, c.fg);
    EXPECT_EQ(toned.bg, c.bg);
  }
  EXPECT_TRUE(LookOf(Attr(0, 0), ColourDepth::None, true, true).invisible);
  // On the palette: grey text, white intense text, black on grey and, intense, black on white.
  EXPECT_EQ(LookOf(Attr(3, 0), ColourDepth::Palette256, true, true),
            (CellLook{.fg = 248, .bg = 16}));
  EXPECT_EQ(LookOf(Attr(11, 0), ColourDepth::Palette256, true, true),
            (CellLook{.fg = 231, .bg = 16}));
  EXPECT_EQ(LookOf(Attr(0, 3), ColourDepth::Palette256, true, true),
            (CellLook{.fg = 16, .bg = 248}));
  EXPECT_EQ(LookOf(Attr(15, 3), ColourDepth::Palette256, true, true),
            (CellLook{.fg = 16, .bg = 231}));
}
