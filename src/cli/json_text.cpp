#include "cli/json_text.h"

namespace cli {

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      out.append(escaped, sizeof escaped);
    } else {
      out += c;
    }
  }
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
