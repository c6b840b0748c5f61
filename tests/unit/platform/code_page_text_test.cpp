// The one rule for text that arrives in UTF-8: the code page's own letters, the plain forms of
// the typographic characters, and one "?" for each character the code page lacks.
#include "platform/code_page_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(CodePageText, EachCharacterOnceByTheRule) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
    std::vector<char32_t> lacking;
  };
  const Case cases[] = {
      {"ASCII", "Lunch 12:30", "Lunch 12:30", {}},
      {"code page letters", "Zo\xC3\xAB caf\xC3\xA9 \xC2\xBD", "Zo\x89 caf\x82 \xAB", {}},
      {"dashes", "a \xE2\x80\x94 b \xE2\x80\x93 c \xE2\x88\x92 d", "a - b - c - d", {}},
      {"quotes",
       "\xE2\x80\x9Cit\xE2\x80\x99s\xE2\x80\x9D \xE2\x80\x9E\xE2\x80\x9A",
       "\"it's\" \"'",
       {}},
      {"ellipsis", "wait\xE2\x80\xA6", "wait...", {}},
      // The code page has the no-break space as byte 255, which old files read as a line end.
      {"no-break spaces",
       "a\xC2\xA0"
       "b\xE2\x80\xAF"
       "c",
       "a b c",
       {}},
      {"one ? per lacking character",
       "\xE2\x82\xAC 5 \xF0\x9F\x98\x80!",
       "? 5 ?!",
       {0x20AC, 0x1F600}},
      {"one ? per byte that is no UTF-8",
       "a\xFF\xFE"
       "b",
       "a??b",
       {}},
      {"cut short at the end", "ab\xE2\x82", "ab??", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> lacking;
    EXPECT_EQ(CodePageText(c.utf8, &lacking), c.bytes);
    EXPECT_EQ(lacking, c.lacking);
  }
}

TEST(CodePageText, TellsHowEachCharacterFits) {
  std::string spelling;
  EXPECT_EQ(SpellInCodePage(U'x', spelling), CodePageFit::Own);
  EXPECT_EQ(spelling, "x");
  EXPECT_EQ(SpellInCodePage(U'\u00E9', spelling), CodePageFit::Own);
  EXPECT_EQ(spelling, "\x82");
  EXPECT_EQ(SpellInCodePage(U'\u2026', spelling), CodePageFit::Plain);
  EXPECT_EQ(spelling, "...");
  EXPECT_EQ(SpellInCodePage(U'\u00A0', spelling), CodePageFit::Plain);
  EXPECT_EQ(spelling, " ");
  EXPECT_EQ(SpellInCodePage(U'\u2603', spelling), CodePageFit::Lacking);
  EXPECT_EQ(spelling, "");
}
