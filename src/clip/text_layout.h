// How the text viewer lays the bytes of a text file out on its 80 x 22 text area: line ends
// (CR LF, LF, CR CR), tab stops every 8 columns, wrapping at column 80, "#" for bytes that are
// no text, and UTF-8 characters as typing gives them: a letter of the code page as that letter,
// dashes, curly quotes, "…" and no-break spaces in their plain forms, one "?" for any other.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace clip {

constexpr int kTextRows = 22;
constexpr int kTextCols = 80;

// Where drawing of a page begins in its block.
struct LayoutStart {
  std::size_t position = 0; // 0-based index of the first byte to draw
  int column = 1;           // 1..80
  bool afterCr = false;     // the byte before position was a carriage return
};

struct PageLayout {
  std::array<std::string, kTextRows> rows; // 80 code page bytes each, blank where nothing is
  LayoutStart next;                        // where the following page of the block begins
  bool usedUp = false;                     // the page reached the end of the block
};

// Lays out one page from start until the text area is full or the first blockLength bytes are
// used up. The bytes past blockLength (the first few of the next block) serve only to complete
// a UTF-8 letter that begins inside the block; next.position then lies that far past the end.
PageLayout LayOutPage(std::string_view bytes, std::size_t blockLength, const LayoutStart& start);
inline PageLayout LayOutPage(std::string_view block, const LayoutStart& start) {
  return LayOutPage(block, block.size(), start);
}

// The code page byte (128-255) of the valid UTF-8 sequence at the start of text, and the
// sequence's length; -1 when the bytes there are no such sequence or the letter has no glyph.
int CodePageLetter(std::string_view text, std::size_t& length);

} // namespace clip
