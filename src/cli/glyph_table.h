// Code page bytes written into an output through a table of 256 rows: what each byte becomes
// there (its glyph in UTF-8, escaped as the format wants), so that writing a byte is one look-up.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cli/eight_bytes.h"

namespace cli {

// What one code page byte becomes: count octets (at most 7).
struct Glyph {
  char octets[7];
  unsigned char count;
};
static_assert(sizeof(Glyph) == 8);
using GlyphTable = std::array<Glyph, 256>;

// Room PutGlyphs may write past the octets it returns the end of: a glyph is stored eight bytes
// at a time.
inline constexpr std::size_t kGlyphSlack = 8;

inline Glyph GlyphOf(std::string_view octets) {
  Glyph glyph{};
  std::memcpy(glyph.octets, octets.data(), octets.size());
  glyph.count = static_cast<unsigned char>(octets.size());
  return glyph;
}

inline char* PutGlyph(char* at, const GlyphTable& table, char byte) {
  const Glyph& glyph = table[static_cast<unsigned char>(byte)];
  std::memcpy(at, &glyph, sizeof glyph);
  return at + glyph.count;
}

// Writes bytes at `at` through table and returns the end. Eight bytes that wordIsPlain(word)
// passes (each byte its own one-octet glyph) are copied as they are. Needs room for the octets
// plus kGlyphSlack.
template <typename WordIsPlain>
char* PutGlyphs(char* at, std::string_view bytes, const GlyphTable& table,
                WordIsPlain wordIsPlain) {
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  bool allAsTheyAre = true; // every byte so far was copied as it is
  for (; end - from >= 8; from += 8) {
    const std::uint64_t word = LoadEightBytes(from);
    if (wordIsPlain(word)) {
      StoreEightBytes(at, word);
      at += 8;
    } else {
      allAsTheyAre = false;
      for (int i = 0; i < 8; ++i)
        at = PutGlyph(at, table, from[i]);
    }
  }
  const auto rest = static_cast<std::size_t>(end - from);
  // The last few bytes of a text of eight or more whose bytes all went as they are: its last
  // eight bytes are tested as one word and, when plain, stored over the end of what is written,
  // whose last bytes they repeat.
  if (rest > 0 && allAsTheyAre && bytes.size() >= 8) {
    const std::uint64_t last = LoadEightBytes(end - 8);
    if (wordIsPlain(last)) {
      StoreEightBytes(at - (8 - rest), last);
      return at + rest;
    }
  }
  for (; from < end; ++from)
    at = PutGlyph(at, table, *from);
  return at;
}

} // namespace cli
