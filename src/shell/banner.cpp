/*
 * Draws the opening screen as overlapping coloured bands over the whole screen and waits for one
 * key with the cursor at the end of the prompt. It then erases the prompt and leaves the window at
 * row 3 to the last row.
 */
#include "shell/banner.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace shell {

void ShowBanner() {
  using namespace platform;
  Window(1, 1, kScreenCols, kScreenRows);
  TextColor(15);
  TextBackground(0);
  ClrScr();
  for (int row = 1; row <= 7; ++row) {
    GotoXY(1, row);
    Write("Kalmote  Kalmote  Kalmote Kalmote");
  }
  TextBackground(5);
  // This band overwrites rows 5 to 7 of the first band from column 10; the blue box below
  // overwrites rows 10 and 11 of this band.
  for (int row = 5; row <= 11; ++row) {
    GotoXY(10, row);
    Write("Personal    information manager  ");
  }
  TextBackground(1);
  for (int row = 10; row <= 20; ++row) {
    GotoXY(20, row);
    Write(std::string(47, ' '));
  }
  GotoXY(25, 11);
  TextColor(14);
  Write("Kal");
  TextColor(11);
  Write("mote v2.0 Personal information manager");
  TextColor(15);
  TextBackground(0);
  GotoXY(40, 24);
  Write("Press any key for Kalmote......");
  // Puts the cursor just after the 31-character prompt that starts at column 40.
  GotoXY(71, 24);
  platform::ReadWholeKey();
  GotoXY(40, 24);
  // 38 blanks from column 40 cover the whole prompt.
  Write(std::string(38, ' '));
  Window(1, 3, kScreenCols, kScreenRows);
}

} // namespace shell
