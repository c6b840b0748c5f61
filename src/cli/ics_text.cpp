#include "cli/ics_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace cli {
namespace {

constexpr std::size_t kMaxOctets = 75;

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

// A code page byte as it goes into a TEXT value: its glyph in UTF-8, or the byte escaped.
struct Glyph {
  char bytes[kMaxOctetsPerCodePageByte];
  unsigned char count;
};

const std::array<Glyph, 256>& Glyphs() {
  static const std::array<Glyph, 256> glyphs = [] {
    std::array<Glyph, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      Glyph& glyph = made[static_cast<std::size_t>(byte)];
      const char c = static_cast<char>(byte);
      if (c == '\\' || c == ';' || c == ',') {
        glyph = Glyph{{'\\', c, 0}, 2};
      } else if (byte >= 0x20 && byte < 0x7F) {
        glyph = Glyph{{c, 0, 0}, 1};
      } else {
        char utf8[4];
        glyph.count = static_cast<unsigned char>(
            EncodeUtf8(platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)), utf8));
        std::memcpy(glyph.bytes, utf8, glyph.count);
      }
    }
    return made;
  }();
  return glyphs;
}

} // namespace

char* PutCodePageText(char* at, std::string_view bytes) {
  const std::array<Glyph, 256>& glyphs = Glyphs();
  for (const char c : bytes) {
    const Glyph& glyph = glyphs[static_cast<unsigned char>(c)];
    std::memcpy(at, glyph.bytes, sizeof glyph.bytes);
    at += glyph.count;
  }
  return at;
}

char* FoldLine(char* line, char* end) {
  if (end - line <= static_cast<std::ptrdiff_t>(kMaxOctets)) return end;
  const std::string whole(line, end);
  char* at = line;
  std::size_t octets = 0;
  for (std::size_t i = 0; i < whole.size();) {
    const std::size_t n =
        std::min(Utf8Octets(static_cast<unsigned char>(whole[i])), whole.size() - i);
    if (octets + n > kMaxOctets) {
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

IcsLine::IcsLine(std::string& out, std::string_view head) : out_(out) { Raw(head); }

void IcsLine::Put(const char* bytes, std::size_t count) {
  if (octets_ + count > kMaxOctets) {
    out_ += "\r\n ";
    octets_ = 1;
  }
  out_.append(bytes, count);
  octets_ += count;
}

// Bytes of one octet each, folded wherever the line is full.
void IcsLine::PutOctets(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (octets_ >= kMaxOctets) {
      out_ += "\r\n ";
      octets_ = 1;
    }
    const std::size_t part = std::min(count, kMaxOctets - octets_);
    out_.append(bytes, part);
    octets_ += part;
    bytes += part;
    count -= part;
  }
}

void IcsLine::PutEscaped(char c) {
  switch (c) {
  case '\\':
  case ';':
  case ',': {
    const char pair[2] = {'\\', c};
    Put(pair, 1);
    Put(pair + 1, 1);
    break;
  }
  case '\n':
    Put("\\", 1);
    Put("n", 1);
    break;
  default:
    Put(&c, 1);
  }
}

IcsLine& IcsLine::Raw(std::string_view ascii) {
  PutOctets(ascii.data(), ascii.size());
  return *this;
}

IcsLine& IcsLine::Text(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t n = Utf8Octets(static_cast<unsigned char>(utf8[i]));
    if (n == 1 || i + n > utf8.size()) {
      PutEscaped(utf8[i]);
      ++i;
      continue;
    }
    Put(utf8.data() + i, n);
    i += n;
  }
  return *this;
}

// Runs of printable ASCII that need no escape go in whole: a byte at a time was most of an
// export's time.
IcsLine& IcsLine::CodePageText(std::string_view bytes) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool escaped = c == '\\' || c == ';' || c == ',';
    if (byte >= 0x20 && byte < 0x7F && !escaped) continue;
    PutOctets(bytes.data() + run, i - run);
    run = i + 1;
    if (escaped) {
      PutEscaped(c);
      continue;
    }
    char utf8[4];
    Put(utf8, EncodeUtf8(platform::Cp437ToUnicode(byte), utf8));
  }
  PutOctets(bytes.data() + run, bytes.size() - run);
  return *this;
}

IcsLine& IcsLine::Number(unsigned value, int digits) {
  char text[12];
  int n = 0;
  do {
    text[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 || n < digits);
  std::reverse(text, text + n);
  PutOctets(text, static_cast<std::size_t>(n));
  return *this;
}

void IcsLine::End() {
  out_ += "\r\n";
  octets_ = 0;
}

} // namespace cli
