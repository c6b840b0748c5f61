/*
 * Checks the console text helpers: trimming with and without case folding, a lowering copy that
 * also folds the signs after Z, and a blank test that accepts only spaces.
 */
#include "console/text_routines.h"

#include <gtest/gtest.h>

namespace {

// Inner runs of spaces and bytes above 127 stay as they are, and unlike LowerCopy, '[' is not
// folded.
TEST(TextRoutines, TrimLower) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Jan 5  ", "jan 5"},
      {"   ", ""},
      {"", ""},
      {"ABC[", "abc["},
      {"Mixed Case\x8E", "mixed case\x8E"},
      {"a  b", "a  b"},
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    console::TrimLower(text);
    EXPECT_EQ(text, out) << "input \"" << in << "\"";
  }
}

TEST(TextRoutines, TrimBlanksKeepsCase) {
  std::string path = "  /Home/Data/  ";
  console::TrimBlanks(path);
  EXPECT_EQ(path, "/Home/Data/");
}

// The signs from 0x5B to 0x5F also get 32 added: '[' becomes '{' and '_' becomes 0x7F. '`' and '@'
// stay as they are.
TEST(TextRoutines, LowerCopyFoldsTheSignsAfterZ) {
  EXPECT_EQ(console::LowerCopy("ADD["), "add{");
  EXPECT_EQ(console::LowerCopy("A\\]^_`z@"), "a|}~\x7f`z@");
  EXPECT_EQ(console::LowerCopy(""), "");
}

TEST(TextRoutines, IsBlank) {
  EXPECT_TRUE(console::IsBlank(""));
  EXPECT_TRUE(console::IsBlank("    "));
  EXPECT_FALSE(console::IsBlank("  x "));
  // Only spaces count as blank; a tab does not.
  EXPECT_FALSE(console::IsBlank("\t"));
}

} // namespace
