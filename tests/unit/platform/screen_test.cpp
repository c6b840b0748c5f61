#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "test_support.h"

using namespace platform;
using testing_support::Headless;
using testing_support::ScreenRow;

TEST(Screen, WindowWrapsAndScrollsInsideItself) {
  Headless();
  Window(10, 5, 14, 6);
  TextColor(14);
  TextBackground(1);
  Write("abcdefgh"); // wraps at column 14
  EXPECT_EQ(ScreenRow(5), std::string(9, ' ') + "abcde");
  EXPECT_EQ(ScreenRow(6), std::string(9, ' ') + "fgh");
  WriteLn();
  Write("xyz"); // the window scrolls up by one row
  EXPECT_EQ(ScreenRow(5), std::string(9, ' ') + "fgh");
  EXPECT_EQ(ScreenRow(6), std::string(9, ' ') + "xyz");
  EXPECT_EQ(ReadCell(10, 6).attr, 0x1E);
  EXPECT_EQ(ScreenRow(7), "");
}

TEST(Screen, BackgroundTakenModuloEightAndBlinkKept) {
  Headless();
  TextColor(14 + 128);
  TextBackground(9);
  EXPECT_EQ(TextAttr, 0x80 | 0x10 | 14);
}

TEST(Screen, ControlBytesAreDrawnNotObeyed) {
  Headless();
  Write(std::string("a\r\n\x1b[2Jb", 8));
  EXPECT_EQ(ReadText(1, 1, 8), std::string("a\r\n\x1b[2Jb", 8));
  EXPECT_EQ(WhereX(), 9);
}

TEST(Screen, SaveAndRestoreGiveTheSameCells) {
  Headless();
  Write("hello");
  const ScreenImage saved = SaveScreen();
  ClrScr();
  PaintAttr(1, 1, 3, 0x4F);
  RestoreScreen(saved);
  EXPECT_EQ(SaveScreen(), saved);
}

TEST(Keyboard, ScriptedKeysArriveOneAtATimeAndDiscardKeepsTheScript) {
  auto& backend = Headless("x<F1>");
  DiscardKeys(); // nothing typed yet: the script stays
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(static_cast<unsigned char>(ReadKey()), scan::F1);
  EXPECT_THROW(ReadKey(), KeysExhausted);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}
