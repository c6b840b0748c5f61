/*
 * Checks the screen layer on the headless backend: text windows that wrap, scroll and clear only
 * inside their bounds, how colour attributes are packed, control bytes drawn as glyphs, save and
 * restore of the whole screen, and scripted keys. Each test starts from a Headless() call. Window
 * and cursor coordinates are 1-based and relative to the current window.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "test_support.h"

using namespace platform;
using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ScreenRow;

// The window spans columns 10 to 14 and rows 5 to 6, so it is five cells wide: "abcdefgh" wraps
// after "abcde". The write after WriteLn on the last window row scrolls the window alone, and row
// 7 stays blank.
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
  // Background 1 goes in the high nibble and colour 14 in the low nibble, giving 0x1E.
  EXPECT_EQ(ReadCell(10, 6).attr, 0x1E);
  EXPECT_EQ(ScreenRow(7), "");
}

// A window's clear reaches its right edge and no further, whatever its width; a line that
// exactly fills a window row leaves the cursor at the start of the next.
TEST(Screen, ClearsAndFullRowsStayInsideTheWindow) {
  // The widths include 1 and the full 80 columns, the two edges of the range.
  for (const int width : {1, 2, 3, 5, 33, 79, 80}) {
    SCOPED_TRACE("window width " + std::to_string(width));
    Headless();
    for (int row = 1; row <= 5; ++row) {
      GotoXY(1, row);
      Write(std::string(80, 'x'));
    }
    const std::string kept(static_cast<std::size_t>(80 - width), 'x');
    TextBackground(1);
    // A window set against the right edge is cleared over rows 2 and 3, then a one-row window on
    // row 4 is cleared from the same column to its end. Rows 1 and 5 must remain intact.
    Window(81 - width, 2, 80, 3);
    ClrScr();
    Window(1, 4, 80, 4);
    GotoXY(81 - width, 1);
    ClrEol();
    for (const int row : {2, 3, 4})
      EXPECT_EQ(ScreenRow(row), kept) << "row " << row;
    for (const int row : {1, 5})
      EXPECT_EQ(ScreenRow(row), std::string(80, 'x')) << "row " << row;
    // The clear fills cells with background 1 and foreground 7, giving 0x17.
    EXPECT_EQ(AttrAt(80, 2), 0x17);
    EXPECT_EQ(AttrAt(80, 4), 0x17);

    Window(81 - width, 2, 80, 3);
    // Exactly one window row of text ends with the cursor at the start of the window's second row,
    // not beyond the window.
    Write(std::string(static_cast<std::size_t>(width), 'y'));
    EXPECT_EQ(ScreenRow(2), kept + std::string(static_cast<std::size_t>(width), 'y'));
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 2);
  }
}

// Adding 128 to the colour sets the blink bit 0x80. Background 9 is taken modulo 8, giving 1, so
// TextAttr is 0x9E.
TEST(Screen, BackgroundTakenModuloEightAndBlinkKept) {
  Headless();
  TextColor(14 + 128);
  TextBackground(9);
  EXPECT_EQ(TextAttr, 0x80 | 0x10 | 14);
}

// The CR, LF and ESC bytes each take one cell as glyphs, so eight bytes leave the cursor in column
// 9.
TEST(Screen, ControlBytesAreDrawnNotObeyed) {
  Headless();
  Write(std::string("a\r\n\x1b[2Jb", 8));
  EXPECT_EQ(ReadText(1, 1, 8), std::string("a\r\n\x1b[2Jb", 8));
  EXPECT_EQ(WhereX(), 9);
}

// PaintAttr changes only attributes in between, and the restore must bring back every cell as it
// was saved.
TEST(Screen, SaveAndRestoreGiveTheSameCells) {
  Headless();
  Write("hello");
  const ScreenImage saved = SaveScreen();
  ClrScr();
  PaintAttr(1, 1, 3, 0x4F);
  RestoreScreen(saved);
  EXPECT_EQ(SaveScreen(), saved);
}

// The script "x<F1>" yields 'x', then NUL and the F1 scan code. Discarding before any key is read
// leaves the script intact, and reading past its end throws KeysExhausted.
TEST(Keyboard, ScriptedKeysArriveOneAtATimeAndDiscardKeepsTheScript) {
  auto& backend = Headless("x<F1>");
  DiscardKeys(); // nothing typed yet: the script stays
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(static_cast<unsigned char>(ReadKey()), scan::F1);
  EXPECT_THROW(ReadKey(), KeysExhausted);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}
