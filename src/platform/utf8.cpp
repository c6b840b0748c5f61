/*
 * Encodes and decodes UTF-8 by hand, one character at a time. ShortForMessage walks text with
 * NextUtf8Character and counts a byte that starts no valid character as one character, so its cut
 * falls on a boundary.
 */
#include "platform/utf8.h"

namespace platform {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // For example U+00E9: 0xC0 | (0xE9 >> 6) gives 0xC3 and 0x80 | (0xE9 & 0x3F) gives 0xA9.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

bool NextUtf8Character(std::string_view text, std::size_t& i, char32_t& ch) {
  // i must be below text.size(): the lead byte is read without a check.
  const auto lead = static_cast<unsigned char>(text[i]);
  int more = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ch = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    ch = lead & 0x1F;
    more = 1;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    ch = lead & 0x0F;
    more = 2;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    ch = lead & 0x07;
    more = 3;
    least = 0x10000;
  } else {
    return false;
  }
  // i passes the lead byte first, so after a bad continuation it stands inside the sequence.
  ++i;
  for (int k = 0; k < more; ++k, ++i) {
    if (i >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return false;
    ch = (ch << 6) | (next & 0x3F);
  }
  // least rejects overlong forms: C0 80 decodes to 0, below 0x80, so false.
  return ch >= least && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

std::string ShortForMessage(std::string_view text, std::size_t most) {
  std::size_t i = 0;
  for (std::size_t count = 0; count < most && i < text.size(); ++count) {
    const std::size_t start = i;
    char32_t ch = 0;
    // A byte that starts no valid character is passed alone.
    if (!NextUtf8Character(text, i, ch)) i = start + 1;
  }
  // Text within most characters comes back whole, without the ellipsis.
  if (i >= text.size()) return std::string(text);
  return std::string(text.substr(0, i)) + "\u2026";
}

} // namespace platform
