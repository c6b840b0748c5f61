/*
 * Checks the code page table in both directions and one UTF-8 helper used for messages. Sample
 * bytes from each range must give the expected glyphs, every byte past 0 must give a printable
 * character of its own, and every high byte must map back to itself. The last test checks that a
 * quoted message is cut by characters, not bytes.
 */
#include "platform/cp437.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp437, GlyphsOfEveryRange) {
  struct Case {
    int byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'},      {0x0D, U'♪'}, {0x1A, U'→'},
      {0x1B, U'←'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x10, U'►'},      {0x1E, U'▲'}, {' ', U' '},
      {'A', U'A'},  {'~', U'~'},  {0x7F, U'⌂'}, {0x80, U'Ç'},      {0x81, U'ü'}, {0x9B, U'¢'},
      {0x9E, U'₧'}, {0xA5, U'Ñ'}, {0xA9, U'⌐'}, {0xB0, U'░'},      {0xB1, U'▒'}, {0xB2, U'▓'},
      {0xB3, U'│'}, {0xBA, U'║'}, {0xC4, U'─'}, {0xC5, U'┼'},      {0xC9, U'╔'}, {0xCD, U'═'},
      {0xBB, U'╗'}, {0xC8, U'╚'}, {0xBC, U'╝'}, {0xD5, U'╒'},      {0xDA, U'┌'}, {0xD9, U'┘'},
      {0xDB, U'█'}, {0xDC, U'▄'}, {0xDD, U'▌'}, {0xDE, U'▐'},      {0xDF, U'▀'}, {0xE0, U'α'},
      {0xE1, U'ß'}, {0xE3, U'π'}, {0xEC, U'∞'}, {0xF0, U'≡'},      {0xF8, U'°'}, {0xFA, U'·'},
      {0xFB, U'√'}, {0xFD, U'²'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << "byte " << c.byte;
}

// Byte 0 is left out because the first test gives it a space, the same glyph as 0x20. The
// printable check rejects C0 controls, DEL and the C1 range 0x80 to 0x9F. The pairwise uniqueness
// check starts at 0x21, so the space at 0x20 is never compared.
TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
  for (int b = 1; b < 256; ++b) {
    const char32_t g = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(g >= 0x20 && g != 0x7F && (g < 0x80 || g >= 0xA0)) << "byte " << b;
    if (b >= 0x21) {
      for (int other = b + 1; other < 256; ++other)
        EXPECT_NE(g, Cp437ToUnicode(static_cast<std::uint8_t>(other))) << b << " " << other;
    }
  }
}

// Only bytes 128 and up must round-trip. The 'A' case shows ASCII letters give -1, so the reverse
// map answers only for characters outside ASCII.
TEST(Cp437, TypedCharactersBackToTheCodePage) {
  for (int b = 128; b < 256; ++b)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
  // Greek beta gives 0xE1, the byte the first test reads as ß, so the reverse map can send two
  // characters to one byte.
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'ł'), -1);
  EXPECT_EQ(UnicodeToCp437(U'A'), -1);
}

// At most `most` characters are kept, and an ellipsis is added only when something was cut. For
// example, "a—z" with most 2 keeps 'a' and the whole three-byte dash, then the ellipsis.
TEST(Utf8, AMessageQuotesAtMostSoManyCharactersNeverHalfOfOne) {
  const struct {
    std::string text;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc\u2026"},
      {"", 3, ""},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\u2026"},
      {"a\xE2\x80\x94z", 2, "a\xE2\x80\x94\u2026"},
      {"\xFF\xFE\xFDq", 3, "\xFF\xFE\xFD\u2026"}, // bytes that are no UTF-8 count one each
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ShortForMessage(c.text, c.most), c.shown) << c.text << " " << c.most;
}
