#include "cli/json_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace cli {
namespace {

// A byte that goes into a JSON string as it is: printable ASCII but the quote and backslash.
bool Plain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
}

// Appends the escaped form of ch, one character that is not Plain().
void AppendEscaped(std::string& out, char32_t ch) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (ch == '"' || ch == '\\') {
    out += '\\';
    out += static_cast<char>(ch);
  } else if (ch < 0x20 || ch == 0x7F) {
    const char escaped[] = {'\\', 'u', '0', '0', kHex[ch >> 4], kHex[ch & 15]};
    out.append(escaped, sizeof escaped);
  } else {
    platform::AppendUtf8(out, ch);
  }
}

} // namespace

// Runs of plain bytes go in whole: a character at a time was most of an export's time.
void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (Plain(byte) || byte >= 0x80) continue;
    out.append(utf8.data() + run, i - run);
    AppendEscaped(out, byte);
    run = i + 1;
  }
  out.append(utf8.data() + run, utf8.size() - run);
  out += '"';
}

namespace {

// Each code page byte as it stands in a JSON string: what AppendJsonString makes of its glyph.
const GlyphTable& JsonGlyphs() {
  static const GlyphTable glyphs = [] {
    GlyphTable made{};
    for (int byte = 0; byte < 256; ++byte) {
      std::string octets;
      const auto c = static_cast<unsigned char>(byte);
      if (Plain(c)) {
        octets += static_cast<char>(c);
      } else {
        AppendEscaped(octets, c >= 0x20 && c < 0x7F ? c : platform::Cp437ToUnicode(c));
      }
      made[c] = GlyphOf(octets);
    }
    return made;
  }();
  return glyphs;
}

// Whether the eight bytes of word go into a JSON string as they are.
inline bool PlainInJson(std::uint64_t word) { return PrintableAsciiWithout(word, '"', '\\'); }

} // namespace

char* PutJsonStringOfCodePage(char* at, std::string_view bytes) {
  *at++ = '"';
  at = PutGlyphs(at, bytes, JsonGlyphs(), PlainInJson);
  *at++ = '"';
  return at;
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

std::string JsonAnswerHead(const std::vector<int>& years, bool several, std::string_view list) {
  std::string head = several ? "{\"years\": [" : "{\"year\": ";
  for (std::size_t i = 0; i < years.size() && (several || i == 0); ++i)
    head += (i == 0 ? "" : ", ") + std::to_string(years[i]);
  if (several) head += "]";
  head += ", \"";
  head += list;
  head += "\": [";
  return head;
}

} // namespace cli
