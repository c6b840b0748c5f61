#include "platform/code_page_text.h"

#include "platform/cp437.h"
#include "platform/plain_forms.h"
#include "platform/utf8.h"

namespace platform {

CodePageFit SpellInCodePage(char32_t ch, std::string& spelling) {
  spelling.clear();
  if (ch < 0x80) {
    spelling += static_cast<char>(ch);
    return CodePageFit::Own;
  }
  // Before the code page's own table: it has the no-break space as byte 255, which the text
  // viewer and the old files read as a line end.
  if (const std::string_view plain = PlainFormOf(ch); !plain.empty()) {
    spelling = plain;
    return CodePageFit::Plain;
  }
  const int byte = UnicodeToCp437(ch);
  if (byte < 0) return CodePageFit::Lacking;
  spelling += static_cast<char>(byte);
  return CodePageFit::Own;
}

std::string CodePageText(std::string_view utf8, std::vector<char32_t>* lacking) {
  std::string out;
  out.reserve(utf8.size());
  std::string spelling;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    char32_t ch = 0;
    if (!NextUtf8Character(utf8, i, ch)) {
      out += '?';
      i = start + 1;
    } else if (SpellInCodePage(ch, spelling) == CodePageFit::Lacking) {
      out += '?';
      if (lacking != nullptr) lacking->push_back(ch);
    } else {
      out += spelling;
    }
  }
  return out;
}

} // namespace platform
