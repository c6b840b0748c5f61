// The viewer's drawing rules: the bytes of a file and the rows they make on the text area.
#include "clip/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rows of the first page, trailing blanks cut, trailing empty rows dropped.
std::vector<std::string> Rows(const clip::PageLayout& page) {
  // An all-blank row has no non-blank character, so find_last_not_of returns npos; npos + 1 wraps
  // to 0 and substr(0, 0) leaves an empty row, which the loop below can then drop.
  std::vector<std::string> rows;
  for (const std::string& row : page.rows)
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  // The page always has its full set of rows, mostly blank, so dropping the empty tail lets each
  // case list only the rows its bytes actually drew.
  while (!rows.empty() && rows.back().empty())
    rows.pop_back();
  return rows;
}

// One drawing case: the name printed when it fails, the bytes given to LayOutPage, and the rows
// expected once Rows has trimmed the page.
struct DrawCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;
};

TEST(TextLayout, BytesBecomeRows) {
  const DrawCase cases[] = {
      {"CR LF", "ab\r\ncd", {"ab", "cd"}},
      {"LF", "ab\ncd", {"ab", "cd"}},
      {"CR CR is one break", "ab\r\rcd", {"ab", "cd"}},
      {"CR alone", "ab\rcd", {"ab", "cd"}},
      {"LF LF is an empty row", "ab\n\ncd", {"ab", "", "cd"}},
      {"CR LF CR LF", "ab\r\n\r\ncd", {"ab", "", "cd"}},
      {"LF CR is two breaks", "ab\n\rcd", {"ab", "", "cd"}},
      {"100 characters wrap at 80",
       std::string(100, 'x'),
       {std::string(80, 'x'), std::string(20, 'x')}},
      // The 80th character already moved on to the next row, so the line end leaves it empty.
      {"80 characters then a line end",
       std::string(80, 'x') + "\ny",
       {std::string(80, 'x'), "", "y"}},
      {"tab at column 1", "\tx", {"        x"}},
      {"tab at column 78 wraps", std::string(77, 'a') + "\tx", {std::string(77, 'a'), "x"}},
      {"only tabs", std::string(20, '\t') + "x", {"", "", "x"}},
      {"control bytes", std::string("\x01\x08\x0b\x0c\x1b\x7f", 6), {"######"}},
      {"NUL bytes", std::string(3, '\0'), {"###"}},
      {"arrow bytes draw nothing", "\x1c\x1d\x1e\x1fz", {"z"}},
      {"byte 255 breaks the line",
       "a\xff"
       "b",
       {"a", "b"}},
      {"byte 255 after CR",
       "a\r\xff"
       "b",
       {"a", "#b"}},
      {"lone byte 200", "\xc8", {"#"}},
      {"UTF-8 letter of the code page", "caf\xc3\xa9", {"caf\x82"}},
      {"UTF-8 fraction and pound", "\xc2\xbd\xc2\xa3", {"\xab\x9c"}},
      {"UTF-8 box drawing", "\xe2\x95\x90", {"\xcd"}},
      {"UTF-8 letter outside the code page is one ?", "\xe2\x82\xac", {"?"}},
      {"dashes and ellipsis in their plain forms",
       "a \xe2\x80\x94 b \xe2\x80\x93 c\xe2\x80\xa6",
       {"a - b - c..."}},
      {"curly quotes and a no-break space",
       "\xe2\x80\x9cZo\xc3\xab\xe2\x80\x9d\xc2\xa0it\xe2\x80\x99s",
       {"\"Zo\x89\" it's"}},
      {"ellipsis wraps at column 80",
       std::string(78, 'x') + "\xe2\x80\xa6",
       {std::string(78, 'x') + "..", "."}},
      {"C1 control", "\xc2\x85", {"##"}},
      {"cut UTF-8 sequence", "\xc3(", {"#("}},
      {"sequence cut by the end", "ab\xc3", {"ab#"}},
      {"overlong slash", "\xc0\xaf", {"##"}},
      {"surrogate", "\xed\xa0\x80", {"###"}},
      {"four bytes, one character", "\xf0\x9f\x98\x80", {"?"}},
  };
  for (const auto& c : cases) {
    // Each case is laid out from the default starting state, as the first page of a file would be.
    const clip::PageLayout page = clip::LayOutPage(c.bytes, {});
    EXPECT_EQ(Rows(page), c.rows) << c.name;
    // Every case is short enough for one page, so the layout must report all bytes used up and put
    // the next start exactly at the end of the input.
    EXPECT_TRUE(page.usedUp) << c.name;
    EXPECT_EQ(page.next.position, c.bytes.size()) << c.name;
  }
}

TEST(TextLayout, PageEndsAfter22RowsAndTheNextStartsBehindIt) {
  std::string text;
  // Thirty lines of "row N" ending in CR LF: 22 fill the first page and the other 8 fall to the
  // second, as checked below.
  for (int i = 1; i <= 30; ++i)
    text += "row " + std::to_string(i) + "\r\n";
  const clip::PageLayout first = clip::LayOutPage(text, {});
  EXPECT_FALSE(first.usedUp);
  EXPECT_EQ(first.rows[21].substr(0, 6), "row 22");
  // The page ended on a line break, so the next page starts back at column 1.
  EXPECT_EQ(first.next.column, 1);
  // The break after row 22 ended on its CR; the LF that follows belongs to it.
  EXPECT_TRUE(first.next.afterCr);
  // Resuming from first.next relies on afterCr: the LF waiting at that position is swallowed as
  // part of the CR LF pair. Without it, the LF would count as its own break and the second page
  // would open on an empty row.
  const clip::PageLayout second = clip::LayOutPage(text, first.next);
  EXPECT_EQ(Rows(second).front(), "row 23");
  EXPECT_EQ(Rows(second).size(), 8u);
  EXPECT_TRUE(second.usedUp);
}

TEST(TextLayout, ABlockThatEndsMidLineGivesItsColumnToTheNext) {
  const clip::PageLayout end = clip::LayOutPage("abc", {});
  // Three characters drawn from column 1 leave the next free column at 4.
  EXPECT_EQ(end.next.column, 4);
  // A new block starts at position 0 of its own bytes but keeps the column and afterCr it was
  // handed. "def" therefore starts in column 4, behind three blanks.
  const clip::PageLayout next = clip::LayOutPage("def", {0, end.next.column, end.next.afterCr});
  EXPECT_EQ(Rows(next), std::vector<std::string>{"   def"});
}

} // namespace
