#include "cli/ics_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace cli {
namespace {

// The octets of the UTF-8 character a lead byte begins (1 for ASCII and for a stray byte).
std::size_t Utf8Octets(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t EncodeUtf8(char32_t ch, char* bytes) {
  if (ch < 0x80) {
    bytes[0] = static_cast<char>(ch);
    return 1;
  }
  if (ch < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (ch >> 6));
    bytes[1] = static_cast<char>(0x80 | (ch & 0x3F));
    return 2;
  }
  if (ch < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (ch >> 12));
    bytes[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (ch & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | (ch >> 18));
  bytes[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
  bytes[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (ch & 0x3F));
  return 4;
}

// Each code page byte as it goes into a TEXT value: its glyph in UTF-8, or the byte escaped.
const GlyphTable& Glyphs() {
  static const GlyphTable glyphs = [] {
    GlyphTable made{};
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      char utf8[4];
      if (PlainInTextValue(static_cast<unsigned char>(byte))) {
        made[static_cast<std::size_t>(byte)] = GlyphOf(std::string_view(&c, 1));
      } else if (c == '\\' || c == ';' || c == ',') {
        const char escaped[] = {'\\', c};
        made[static_cast<std::size_t>(byte)] = GlyphOf(std::string_view(escaped, 2));
      } else {
        const std::size_t count =
            EncodeUtf8(platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)), utf8);
        made[static_cast<std::size_t>(byte)] = GlyphOf(std::string_view(utf8, count));
      }
    }
    return made;
  }();
  return glyphs;
}

// Whether the eight bytes of word go into a TEXT value as they are.
inline bool PlainInText(std::uint64_t word) { return PrintableAsciiWithout(word, '\\', ';', ','); }

} // namespace

char* PutCodePageText(char* at, std::string_view bytes) {
  return PutGlyphs(at, bytes, Glyphs(), PlainInText);
}

char* FoldLongLine(char* line, char* end) {
  const std::string whole(line, end);
  char* at = line;
  std::size_t octets = 0;
  for (std::size_t i = 0; i < whole.size();) {
    const std::size_t n =
        std::min(Utf8Octets(static_cast<unsigned char>(whole[i])), whole.size() - i);
    if (octets + n > kMaxLineOctets) {
      std::memcpy(at, "\r\n ", 3);
      at += 3;
      octets = 1;
    }
    std::memcpy(at, whole.data() + i, n);
    at += n;
    octets += n;
    i += n;
  }
  return at;
}

} // namespace cli
