/*
 * Checks that ColourNameIndex gives each colour code its 1-based place in the background or
 * foreground name list, or 0 where neither list offers it. It also checks that the name and code
 * tables pair up.
 */
#include "colours/colour_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourNames, EveryCodeFindsItsPlaceInItsList) {
  // code -> position in its list; 0 for the codes neither list offers
  const int expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 0, 1, 2, 3, 0, 4, 5, 6};
  for (int code = 0; code < 16; ++code) {
    EXPECT_EQ(colours::ColourNameIndex(code), expected[code]) << "code " << code;
  }
  // A code with 128 added, the way a blinking colour is stored, is not matched by its low bits.
  EXPECT_EQ(colours::ColourNameIndex(128 + 14), 0);
  EXPECT_EQ(colours::ColourNameIndex(-1), 0);
}

TEST(ColourNames, NamesAndCodesPairUp) {
  const auto& n = colours::names;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(n.BackgroundName[i].size(), 10u);
    EXPECT_EQ(n.ForegroundName[i].size(), 10u);
    EXPECT_EQ(colours::ColourNameIndex(n.BackgroundCode[i]), i + 1);
    EXPECT_EQ(colours::ColourNameIndex(n.ForegroundCode[i]), i + 1);
  }
  EXPECT_EQ(n.BackgroundName[3], " red      ");
  EXPECT_EQ(n.BackgroundCode[3], 4);
  EXPECT_EQ(n.ForegroundName[0], " l blue   ");
  EXPECT_EQ(n.ForegroundCode[0], 9);
}

} // namespace
