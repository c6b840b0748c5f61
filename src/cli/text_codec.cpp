#include "cli/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace cli {

std::string Utf8OfCodePage(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  AppendUtf8OfCodePage(out, bytes);
  return out;
}

void AppendUtf8OfCodePage(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
    }
  }
}

bool CodePageOfUtf8(std::string_view utf8, std::string& bytes, std::string& why) {
  bytes.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    if (!platform::NextUtf8Character(utf8, i, ch)) {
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
