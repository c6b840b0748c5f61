/*
 * Tests ShowCommandHelp on the headless screen: the command words it lists, their colours in
 * colour and monochrome, and what it leaves behind. The help draws its panel, waits for a single
 * key without acting on it, and then puts back the caller's window and text attribute.
 */
#include "commands/command_help.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/shell_state.h"
#include "test_support.h"

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

namespace {

class CommandHelp : public ::testing::Test {
protected:
  // Resets before building the backend so colours and modes set by an earlier test don't leak in.
  // The backend is returned so a test can count the keys left over.
  platform::HeadlessBackend& Start(const char* keys) {
    ResetProgramState();
    return Headless(keys);
  }
};

TEST_F(CommandHelp, ListsTheCommandWordsInTheirColours) {
  // The one key the help screen waits for before it closes.
  Start("x");
  console::state.MenuBarMode = true;
  colours::state.BookBackground = 6;
  colours::state.PageBackground = 1;
  commands::ShowCommandHelp();
  const std::string pad(6, ' ');
  EXPECT_EQ(ScreenRow(1), pad + "add    move   clip   delete   replace    insert   erase");
  EXPECT_EQ(ScreenRow(2), pad + "highlight");
  EXPECT_EQ(ScreenRow(3), pad + "quit" + std::string(21, ' ') + "ends program");
  EXPECT_EQ(ScreenRow(4),
            pad + "from DATE, jan 3  jun 1" + std::string(16, ' ') + "moves to a day");
  EXPECT_EQ(ScreenRow(16), pad + "settings, print settings search, export settings");
  EXPECT_EQ(ScreenRow(22), pad + "directory" + std::string(16, ' ') + "dos directory");
  EXPECT_EQ(ScreenRow(23), pad + "Press any key.....");
  EXPECT_EQ(platform::ReadText(65, 11, 14), "Kalmote   Help");
  // The high nibble of an attribute is the background, here the 6 set as BookBackground.
  EXPECT_EQ(AttrAt(65, 11) >> 4, 6); // outside the panel: the book's background
  // 0x1E is yellow (14) on background 1, the PageBackground set above; 0x1F below is white on the
  // same background.
  EXPECT_EQ(AttrAt(7, 1), 0x1E);     // "add" yellow on the page background
  EXPECT_EQ(AttrAt(14, 1), 0x1F);
  EXPECT_EQ(AttrAt(7, 15), 0x1E);  // "search"
  EXPECT_EQ(AttrAt(7, 18), 0x1E);  // "index"
  EXPECT_EQ(AttrAt(7, 20), 0x1A);  // "F10" light green
  EXPECT_EQ(AttrAt(32, 21), 0x1A); // "help system" light green
  // The first character of "Press any key" carries the 0x80 bit on top of light green on blue; the
  // one after it does not.
  EXPECT_EQ(AttrAt(7, 23), 0x80 | 0x1A);
  EXPECT_EQ(AttrAt(8, 23), 0x1F);
}

TEST_F(CommandHelp, TypedPromptRowAndMonochromeKey) {
  Start("x");
  console::state.MenuBarMode = false;
  platform::SetMonochrome(true);
  commands::ShowCommandHelp();
  // With the menu bar off, the date row shows the typed forms such as "+1" and "-20" instead of
  // "from DATE".
  EXPECT_EQ(ScreenRow(4), std::string(6, ' ') + "jan 3   jun 1  +1  -20" + std::string(17, ' ') +
                              "moves to a day");
  // In monochrome, the light green (0x1A) words become white, 15.
  EXPECT_EQ(AttrAt(7, 20) & 0x0F, 15);
  EXPECT_EQ(AttrAt(7, 23) & 0x8F, 0x80 | 15);
}

TEST_F(CommandHelp, AnyKeyClosesAndIsNotExecuted) {
  platform::HeadlessBackend& backend = Start("<Up>x");
  platform::TextAttr = 0x2C;
  commands::ShowCommandHelp();
  // An arrow key is taken whole as the closing key, so only the "x" is left queued.
  EXPECT_EQ(backend.KeysLeft(), 1u); // the arrow went whole, the "x" is still waiting
  // TextAttr was set to 0x2C just before the call, so this proves the help puts back the caller's
  // attribute.
  EXPECT_EQ(platform::TextAttr, 0x2C);
  const platform::WindowRect w = platform::CurrentWindow();
  EXPECT_EQ(w.x1, 1);
  EXPECT_EQ(w.y1, 17);
  EXPECT_EQ(w.x2, 80);
  EXPECT_EQ(w.y2, 25);
}

} // namespace
