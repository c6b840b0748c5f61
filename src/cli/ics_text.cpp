#include "cli/ics_text.h"

namespace cli {
namespace {
constexpr std::size_t kMaxOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::string IcsEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '\\':
    case ';':
    case ',':
      out += '\\';
      out += c;
      break;
    case '\n':
      out += "\\n";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string IcsLine(std::string_view line) {
  std::string out;
  std::size_t room = kMaxOctets; // the first line has all 75; a continuation's blank takes one
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && IsContinuationByte(line[cut]))
      --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kMaxOctets - 1;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

} // namespace cli
