#include "clip/text_layout.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace clip {
namespace {

constexpr unsigned char kLf = 10, kCr = 13, kTab = 9;

} // namespace

int CodePageLetter(std::string_view text, std::size_t& length) {
  length = 1;
  if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) return -1;
  std::size_t next = 0;
  char32_t ch = 0;
  if (!platform::NextUtf8Character(text, next, ch)) return -1;
  const int byte = platform::UnicodeToCp437(ch);
  if (byte < 0) return -1;
  length = next;
  return byte;
}

PageLayout LayOutPage(std::string_view bytes, std::size_t blockLength, const LayoutStart& start) {
  PageLayout page;
  page.rows.fill(std::string(kTextCols, ' '));
  int row = 1;
  int column = start.column;
  bool afterCr = start.afterCr;
  std::size_t pos = start.position;
  page.next = start;
  const auto put = [&](unsigned char ch) {
    page.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        static_cast<char>(ch);
    ++column;
  };

  blockLength = std::min(blockLength, bytes.size());
  while (row <= kTextRows && pos < blockLength) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    std::size_t length = 1;
    if ((b == kLf || b == kCr || b == 255) && !afterCr) {
      ++row;
      column = 1;
    } else if (b == kLf || b == kCr || (b >= 28 && b <= 31)) {
      // the second byte of a CR LF or CR CR pair, and the arrow bytes: nothing drawn
    } else if (b == kTab) {
      column = ((column - 1) / 8) * 8 + 9;
      if (column > kTextCols) {
        ++row;
        column -= kTextCols;
      }
    } else if (b >= 32 && b <= 126) {
      put(b);
    } else {
      const int letter = b >= 128 ? CodePageLetter(bytes.substr(pos), length) : -1;
      put(letter >= 0 ? static_cast<unsigned char>(letter) : '#');
    }
    if (column > kTextCols) {
      ++row;
      column = 1;
    }
    afterCr = b == kCr;
    pos += length;
    page.usedUp = pos >= blockLength;
    page.next.position = pos;
    page.next.afterCr = afterCr;
    page.next.column = page.usedUp || column <= 8 ? column : 1;
  }
  if (pos >= blockLength) page.usedUp = true;
  return page;
}

} // namespace clip
