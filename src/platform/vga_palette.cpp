#include "platform/vga_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

constexpr std::array<Rgb, 16> kVga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The six levels of each axis of the colour cube.
constexpr std::array<int, 6> kCubeLevel = {0, 95, 135, 175, 215, 255};

int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// A channel's share of light, for each of its 256 values (worked out once: a readable shade
// is searched for among many).
double Linear(std::uint8_t channel) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table[channel];
}

Rgb Mix(Rgb from, Rgb to, double t) {
  auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

int TrueColour(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }

// The text colour as drawn: the first step from the VGA colour towards white (text lighter than
// its background) or black (darker) whose drawn value, made by draw, reads at 4.5:1 against bg.
// draw maps a wanted colour to what the terminal shows; colour gives its RGB back.
template <typename Draw, typename Colour>
int ReadableText(int fg, int bg, Rgb background, Draw draw, Colour colour) {
  const Rgb wanted = VgaColour(fg);
  const int plain = draw(wanted);
  if (fg == bg || Contrast(colour(plain), background) >= kReadableContrast) return plain;
  const Rgb toward = Luminance(wanted) >= Luminance(VgaColour(bg)) ? Rgb{255, 255, 255} : Rgb{};
  constexpr int kSteps = 64;
  for (int step = 1; step <= kSteps; ++step) {
    const int drawn = draw(Mix(wanted, toward, static_cast<double>(step) / kSteps));
    if (Contrast(colour(drawn), background) >= kReadableContrast) return drawn;
  }
  return plain; // no shade of it reads there (black on blue): as the colours were chosen
}

} // namespace

Rgb VgaColour(int colour) { return kVga[static_cast<std::size_t>(colour & 15)]; }

Rgb PaletteColour(int index) {
  if (index < 16) return VgaColour(index);
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevel[static_cast<std::size_t>(cube / 36)]),
          static_cast<std::uint8_t>(kCubeLevel[static_cast<std::size_t>(cube / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeLevel[static_cast<std::size_t>(cube % 6)])};
}

int NearestPaletteIndex(Rgb colour) {
  int best = 16;
  int bestDistance = Distance(PaletteColour(best), colour);
  for (int index = 17; index < 256; ++index) {
    const int distance = Distance(PaletteColour(index), colour);
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb RgbOf(int trueColour) {
  return {static_cast<std::uint8_t>(trueColour >> 16 & 0xFF),
          static_cast<std::uint8_t>(trueColour >> 8 & 0xFF),
          static_cast<std::uint8_t>(trueColour & 0xFF)};
}

DrawnColours PaletteColours(int fg, int bg) {
  const int back = NearestPaletteIndex(VgaColour(bg));
  return {ReadableText(fg, bg, PaletteColour(back), NearestPaletteIndex, PaletteColour), back};
}

DrawnColours TrueColours(int fg, int bg) {
  const Rgb back = VgaColour(bg);
  return {ReadableText(fg, bg, back, TrueColour, RgbOf), TrueColour(back)};
}

} // namespace platform
