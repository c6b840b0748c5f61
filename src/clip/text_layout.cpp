#include "clip/text_layout.h"

#include <algorithm>

#include "platform/code_page_text.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace clip {
namespace {

constexpr unsigned char kLf = 10, kCr = 13, kTab = 9;

// The UTF-8 character at the start of text as typing gives it (its code page letter, its plain
// form, "?" where the code page lacks it) and the sequence's length; false for bytes that are
// no character, and for the C1 controls, which are no text either.
bool TypedForm(std::string_view text, std::size_t& length, std::string& spelling) {
  std::size_t next = 0;
  char32_t ch = 0;
  if (!platform::NextUtf8Character(text, next, ch) || ch < 0xA0) return false;
  length = next;
  if (platform::SpellInCodePage(ch, spelling) == platform::CodePageFit::Lacking)
    spelling.assign(1, '?');
  return true;
}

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
    if (column > kTextCols) {
      ++row;
      column = 1;
    }
    page.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        static_cast<char>(ch);
    ++column;
  };
  std::string spelling;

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
    } else if (b < 128 || !TypedForm(bytes.substr(pos), length, spelling)) {
      put('#');
    } else if (row == kTextRows && column + static_cast<int>(spelling.size()) - 1 > kTextCols) {
      break; // "..." that would run off the page: it begins the next one
    } else {
      for (char c : spelling)
        put(static_cast<unsigned char>(c));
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
