// What must hold for the text viewer's page layout of any bytes. Shared by the fuzz target and
// the unit test that replays its inputs.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "clip/text_layout.h"
#include "platform/code_page_text.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace fuzzing {

inline bool VisibleAscii(unsigned char b) { return b > ' ' && b < 127 && b != '#'; }

// The visible ASCII the used bytes must show: their own, and that of the plain forms and the
// "?" a UTF-8 character is drawn as.
inline std::string ExpectedAscii(std::string_view used) {
  std::string ascii;
  std::string spelling;
  for (std::size_t i = 0; i < used.size();) {
    const auto b = static_cast<unsigned char>(used[i]);
    std::size_t next = i;
    char32_t ch = 0;
    if (b < 128) {
      if (VisibleAscii(b)) ascii += used[i];
      ++i;
    } else if (platform::NextUtf8Character(used, next, ch) && ch >= 0xA0) {
      if (platform::SpellInCodePage(ch, spelling) == platform::CodePageFit::Lacking) spelling = "?";
      for (const char c : spelling)
        if (VisibleAscii(static_cast<unsigned char>(c))) ascii += c;
      i = next;
    } else {
      ++i;
    }
  }
  return ascii;
}

// "" when every invariant holds, else what broke. The first byte chooses the column (1-80) and
// the carriage-return state the first page starts with, and how many of the last bytes (0-3)
// stand for the start of the next block; the rest is the block and those bytes.
inline std::string TextLayoutInvariantViolation(std::string_view input) {
  if (input.empty()) return "";
  const auto choice = static_cast<unsigned char>(input[0]);
  const std::string_view block = input.substr(1);
  const std::size_t length = block.size() - std::min<std::size_t>(block.size(), (choice >> 4) & 3);
  clip::LayoutStart start{0, choice % 80 + 1, (choice & 0x80) != 0};
  std::size_t pages = 0;
  for (;;) {
    const clip::PageLayout page = clip::LayOutPage(block, length, start);
    if (clip::LayOutPage(block, length, start).rows != page.rows) return "layout not repeatable";
    if (page.next.position > block.size() || page.next.position > length + 3)
      return "read past the block and a letter's rest";
    if (page.usedUp != (page.next.position >= length)) return "used-up flag";
    if (page.next.column < 1 || page.next.column > clip::kTextCols) return "next column";
    if (start.position < length && page.next.position <= start.position) return "no progress";
    std::string drawnAscii;
    std::size_t drawn = 0;
    for (const std::string& row : page.rows) {
      if (row.size() != static_cast<std::size_t>(clip::kTextCols)) return "row width";
      for (const char ch : row) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < ' ' || b == 127) return "control byte on the text area";
        if (b >= 128 && platform::UnicodeToCp437(platform::Cp437ToUnicode(b)) != b)
          return "high byte that no letter maps to";
        if (b != ' ') ++drawn;
        if (VisibleAscii(b)) drawnAscii += ch;
      }
    }
    const std::string_view used = block.substr(start.position, page.next.position - start.position);
    if (drawn > used.size()) return "more cells than bytes";
    const std::string usedAscii = ExpectedAscii(used);
    // A page holds 22 x 80 cells, so text that filled it goes on the next page.
    if (drawnAscii != usedAscii) return "text lost or reordered";
    if (page.usedUp) break;
    if (++pages > length) return "pages without end";
    start = page.next;
  }
  return "";
}

} // namespace fuzzing
