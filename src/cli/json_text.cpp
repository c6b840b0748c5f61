#include "cli/json_text.h"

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

void AppendJsonStringOfCodePage(std::string& out, std::string_view bytes) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (Plain(byte)) continue;
    out.append(bytes.data() + run, i - run);
    AppendEscaped(out, byte >= 0x20 && byte < 0x7F ? byte : platform::Cp437ToUnicode(byte));
    run = i + 1;
  }
  out.append(bytes.data() + run, bytes.size() - run);
  out += '"';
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
