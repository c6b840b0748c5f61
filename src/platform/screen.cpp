/*
 * Keeps an in-memory image of the text screen with a window and a cursor: writes go into cells
 * with TextAttr, wrap at the window's right edge and scroll only the window's rows. Window,
 * PutCell, ReadCell and PaintAttr take 1-based screen columns and rows, while the cursor is
 * 1-based and relative to the window. Nothing reaches the terminal until Flush hands the whole
 * image and the cursor's screen position to the backend.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/backend.h"

namespace platform {
namespace {

struct ScreenState {
  ScreenImage cells{};
  WindowRect window{};
  // GotoXY keeps these within the window, and Window sets both back to 1.
  int curX = 1, curY = 1; // inside the window
  bool cursorVisible = true;
  bool monochrome = false;
  bool monochromeAdapter = false;
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

// Row-major and unchecked: column 3, row 2 is index kScreenCols + 2, so callers check OnScreen or
// stay inside the window.
Cell& At(int col, int row) { return S().cells[(row - 1) * kScreenCols + (col - 1)]; }

bool OnScreen(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}

// The cells of a window row from column col to the window's right edge, set to blanks.
// The first blank is set, then the blanks so far copied onto the next as many, doubling.
void ClearRow(int col, int row) {
  const int count = S().window.x2 - col + 1;
  if (count <= 0) return;
  Cell* const cells = &At(col, row);
  cells[0] = Cell{' ', TextAttr};
  // For count 5: done 1 copies one cell, done 2 copies two, done 4 copies min(4, 1) = 1, giving
  // five blanks in three copies.
  for (int done = 1; done < count; done *= 2)
    std::copy_n(cells, std::min(done, count - done), cells + done);
}

void ScrollWindowUp() {
  const WindowRect& w = S().window;
  const int width = w.x2 - w.x1 + 1;
  // Top to bottom, each row takes the one below before that one is overwritten; the bottom row is
  // then blanked.
  for (int row = w.y1; row < w.y2; ++row)
    std::copy_n(&At(w.x1, row + 1), width, &At(w.x1, row));
  ClearRow(w.x1, w.y2);
}

void LineFeed() {
  if (S().curY < WindowHeight()) {
    ++S().curY;
  } else {
    ScrollWindowUp();
  }
}

} // namespace

void TextColor(int colour) {
  // Bits 4 to 6 of the background stay; the colour keeps its low nibble and bit 7, e.g. TextAttr
  // 0x1F with colour 0x84 gives 0x10 | 0x84 = 0x94.
  TextAttr = static_cast<std::uint8_t>((TextAttr & 0x70) | (colour & 0x8F));
}

void TextBackground(int colour) {
  // Only three bits are taken, so colour 9 becomes 1, and bit 7 of TextAttr is kept.
  TextAttr = static_cast<std::uint8_t>((TextAttr & 0x8F) | ((colour & 0x07) << 4));
}

int CurrentTextColor() { return TextAttr & 0x8F; }
int CurrentTextBackground() { return (TextAttr >> 4) & 0x07; }

void Window(int x1, int y1, int x2, int y2) {
  // A rectangle not wholly on screen, or with its corners swapped, is ignored, leaving the old
  // window and cursor.
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2) || x1 > x2 || y1 > y2) return;
  S().window = {x1, y1, x2, y2};
  S().curX = 1;
  S().curY = 1;
}

WindowRect CurrentWindow() { return S().window; }
int WindowWidth() { return S().window.x2 - S().window.x1 + 1; }
int WindowHeight() { return S().window.y2 - S().window.y1 + 1; }

void GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > WindowWidth() || y > WindowHeight()) return;
  S().curX = x;
  S().curY = y;
}

int WhereX() { return S().curX; }
int WhereY() { return S().curY; }

void ClrScr() {
  const WindowRect& w = S().window;
  for (int row = w.y1; row <= w.y2; ++row)
    ClearRow(w.x1, row);
  S().curX = 1;
  S().curY = 1;
}

void ClrEol() {
  const WindowRect& w = S().window;
  // Clears from the cursor to the window's right edge; the cursor stays where it is.
  ClearRow(w.x1 + S().curX - 1, w.y1 + S().curY - 1);
}

void Write(char ch) {
  const WindowRect& w = S().window;
  At(w.x1 + S().curX - 1, w.y1 + S().curY - 1) = Cell{static_cast<std::uint8_t>(ch), TextAttr};
  if (S().curX < WindowWidth()) {
    ++S().curX;
  } else {
    S().curX = 1;
    LineFeed();
  }
}

void Write(std::string_view text) {
  ScreenState& s = S();
  const WindowRect& w = s.window;
  const std::uint8_t attr = TextAttr;
  while (!text.empty()) {
    // As much as the cursor's row holds to the window's edge, in one go; reaching the edge
    // wraps as Write(char) does.
    const std::size_t room = static_cast<std::size_t>(std::max(1, WindowWidth() - s.curX + 1));
    const std::size_t count = std::min(room, text.size());
    Cell* cell = &At(w.x1 + s.curX - 1, w.y1 + s.curY - 1);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < count; ++i)
      cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
    text.remove_prefix(count);
    // Count equal to room means the row filled to the edge: the cursor wraps to column 1 of the
    // next row, scrolling at the window's bottom.
    if (count < room) {
      s.curX += static_cast<int>(count);
    } else {
      s.curX = 1;
      LineFeed();
    }
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  S().curX = 1;
  LineFeed();
}

// Off-screen reads give a default Cell, and off-screen writes do nothing.
Cell ReadCell(int col, int row) { return OnScreen(col, row) ? At(col, row) : Cell{}; }

void PutCell(int col, int row, Cell cell) {
  if (OnScreen(col, row)) At(col, row) = cell;
}

void PaintAttr(int col, int row, int count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i)
    if (OnScreen(col + i, row)) At(col + i, row).attr = attr;
}

std::string ReadText(int col, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += static_cast<char>(ReadCell(col + i, row).ch);
  return text;
}

ScreenImage SaveScreen() { return S().cells; }
void RestoreScreen(const ScreenImage& image) { S().cells = image; }

void ShowCursor(bool visible) { S().cursorVisible = visible; }
bool CursorShown() { return S().cursorVisible; }
void Bell() { CurrentBackend().Bell(); }

void SetMonochrome(bool mono) { S().monochrome = mono; }
bool Monochrome() { return S().monochrome; }
void SetMonochromeAdapter(bool mono) { S().monochromeAdapter = mono; }
bool MonochromeAdapter() { return S().monochromeAdapter; }

void Flush() {
  const WindowRect& w = S().window;
  // The window-relative cursor is turned into screen coordinates for the backend.
  CurrentBackend().Present(S().cells, w.x1 + S().curX - 1, w.y1 + S().curY - 1, S().cursorVisible);
}

void ResetScreen() {
  S().cells.fill(Cell{});
  S().window = WindowRect{};
  S().curX = S().curY = 1;
  S().cursorVisible = true;
  // TextAttr lives outside ScreenState, so it is reset here on its own.
  TextAttr = 0x07;
}

} // namespace platform
