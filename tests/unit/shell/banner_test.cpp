/*
 * Checks that ShowBanner paints its title rows and coloured panels, waits for a single key and
 * reads both bytes of an extended key, then blanks its prompt row. It also checks that the current
 * window is left spanning rows 3 to 25.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "shell/banner.h"
#include "test_support.h"

using namespace testing_support;

namespace {

TEST(Banner, PaintsItsPanelsAndWaitsForOneWholeKey) {
  auto& keys = Headless("<F1>");
  shell::ShowBanner();
  EXPECT_EQ(keys.KeysLeft(), 0u) << "both bytes of an extended key are read";
  EXPECT_EQ(ScreenRow(1), "Kalmote  Kalmote  Kalmote Kalmote");
  EXPECT_EQ(ScreenRow(5), "Kalmote  Personal    information manager");
  EXPECT_EQ(AttrAt(10, 11), 0x5F); // white on magenta
  EXPECT_EQ(AttrAt(66, 20), 0x1F); // the blue panel's last cell
  // The cell just right of column 66 is white on black, so the blue panel ends exactly at column
  // 66.
  EXPECT_EQ(AttrAt(67, 20), 0x0F);
  EXPECT_EQ(platform::ReadText(25, 11, 41), "Kalmote v2.0 Personal information manager");
  // Column 27 is where "Kal" starts within the title that begins at column 25, and the colour
  // changes one column later.
  EXPECT_EQ(AttrAt(27, 11), 0x1E); // "Kal" in yellow
  EXPECT_EQ(AttrAt(28, 11), 0x1B); // the rest in light cyan
  EXPECT_EQ(ScreenRow(24), "") << "the prompt is blanked after the key";
  const platform::WindowRect w = platform::CurrentWindow();
  EXPECT_EQ(w.y1, 3);
  EXPECT_EQ(w.y2, 25);
}

} // namespace
