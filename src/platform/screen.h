// The 80 x 25 text screen: a cell array that plays the part of video memory, with text output
// in the manner of a CRT unit (a current window, a cursor inside it and a text attribute).
//
// Positions given to Window, ReadCell, PutCell, PaintAttr and ReadText are screen positions
// (column 1..80, row 1..25). GotoXY, WhereX and WhereY work inside the current window.
// Nothing here touches the terminal: Flush hands the cells to the active backend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

// One character cell: a code page 437 byte and an attribute byte
// (bits 0-3 foreground, bits 4-6 background, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A whole-screen copy (the 4000 bytes of the text page).
using ScreenImage = std::array<Cell, kScreenCols * kScreenRows>;

struct WindowRect {
  int x1 = 1, y1 = 1, x2 = kScreenCols, y2 = kScreenRows;
};

// Text attribute used by every write: foreground 0-15, background 0-7, 128 = blink.
inline std::uint8_t TextAttr = 0x07;

void TextColor(int colour);      // 0-15, +128 to blink
void TextBackground(int colour); // taken modulo 8, as the hardware did
int CurrentTextColor();          // foreground (with 128 when blinking)
int CurrentTextBackground();

// Sets the window (screen corners, 1-based, inclusive) and homes the cursor. Corners outside
// the screen or crossed corners leave the window unchanged.
void Window(int x1, int y1, int x2, int y2);
WindowRect CurrentWindow();
int WindowWidth();
int WindowHeight();

void GotoXY(int x, int y); // inside the window; ignored when outside it
int WhereX();
int WhereY();

void ClrScr(); // clears the window with the current attribute and homes the cursor
void ClrEol(); // clears from the cursor to the window's right edge

// Writes CP437 bytes at the cursor, wrapping at the window's right edge and scrolling the
// window up at its bottom. Every byte is drawn as its glyph: control bytes are never obeyed.
void Write(std::string_view text);
void Write(char ch);
void WriteLn(std::string_view text = {}); // text, then carriage return and line feed

// Direct access to the cells, in screen positions; out-of-range positions are ignored
// (reads give a blank cell).
Cell ReadCell(int col, int row);
void PutCell(int col, int row, Cell cell);
void PaintAttr(int col, int row, int count, std::uint8_t attr); // attributes only
std::string ReadText(int col, int row, int count);              // characters only

ScreenImage SaveScreen();
void RestoreScreen(const ScreenImage& image);

void ShowCursor(bool visible);
bool CursorShown();
void Bell();

// The black-and-white text mode: set at start-up from the terminal and the configuration, and
// switched by the colour settings.
void SetMonochrome(bool mono);
bool Monochrome();
// The monochrome adapter (the BIOS video mode byte 7): a terminal without colours, or NO_COLOR
// set. Such a screen stays in the black-and-white mode whatever the program asks.
void SetMonochromeAdapter(bool mono);
bool MonochromeAdapter();

// Hands the cells and the cursor to the backend (only what changed reaches a terminal).
void Flush();

// Back to a blank screen, full window, attribute 7, cursor shown (start of every test).
void ResetScreen();

} // namespace platform
