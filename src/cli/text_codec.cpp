#include "cli/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace cli {
namespace {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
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

// The next character of text from position i (moved past it); false for a malformed, overlong
// or surrogate sequence.
bool NextCharacter(std::string_view text, std::size_t& i, char32_t& ch) {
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
  ++i;
  for (int k = 0; k < more; ++k, ++i) {
    if (i >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return false;
    ch = (ch << 6) | (next & 0x3F);
  }
  return ch >= least && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

} // namespace

std::string Utf8OfCodePage(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      AppendUtf8(out, platform::Cp437ToUnicode(byte));
    }
  }
  return out;
}

bool CodePageOfUtf8(std::string_view utf8, std::string& bytes, std::string& why) {
  bytes.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    if (!NextCharacter(utf8, i, ch)) {
      why = "the text is not valid UTF-8";
      return false;
    }
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      why = "the text holds a control character";
      return false;
    }
    if (ch < 0x7F) {
      bytes += static_cast<char>(ch);
      continue;
    }
    const int byte = platform::UnicodeToCp437(ch);
    if (byte < 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
      why = std::string("the text holds a character the code page lacks (") + code + ")";
      return false;
    }
    bytes += static_cast<char>(byte);
  }
  return true;
}

} // namespace cli
