#include "platform/code_page_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {
namespace {

struct PlainForm {
  char32_t ch;
  std::string_view plain;
};
constexpr PlainForm kPlainForms[] = {
    {0x2010, "-"}, {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},   {0x2014, "-"},
    {0x2015, "-"}, {0x2212, "-"},  {0x2018, "'"},  {0x2019, "'"},   {0x201A, "'"},
    {0x2032, "'"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},  {0x2033, "\""},
    {0x00A0, " "}, {0x2007, " "},  {0x202F, " "},  {0x2026, "..."},
};

} // namespace

CodePageFit SpellInCodePage(char32_t ch, std::string& spelling) {
  spelling.clear();
  if (ch < 0x80) {
    spelling += static_cast<char>(ch);
    return CodePageFit::Own;
  }
  // Before the code page's own table: it has the no-break space as byte 255, which the text
  // viewer and the old files read as a line end.
  for (const PlainForm& p : kPlainForms) {
    if (p.ch == ch) {
      spelling = p.plain;
      return CodePageFit::Plain;
    }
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
