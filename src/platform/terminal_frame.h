// The bytes that take a terminal from the frame it shows to the next one. Only what changed is
// sent: a colour or attribute once while it holds, the shortest cursor move the terminal's
// description offers, blanks erased where erasing leaves the same cells, a run of one character
// repeated by the terminal where it can. Kept apart from the terminal itself so that tests can
// read what a frame sends.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/cell_look.h"
#include "platform/screen.h"

namespace platform {

// The terminal's control strings as its description gives them (parameters still to be filled
// in); an empty string where it has none.
struct TerminalCodes {
  std::string cup, home, hpa, vpa, cuf, cub, cr, cud1; // cursor moves
  std::string el, ech, clear, rep;                     // erasing and repeating
  std::string sgr0, bold, underline, reverse, blink, invisible;
  std::string setaf, setab; // colours in ANSI order (red = 1); else setf/setb in DOS order
  bool dosColourOrder = false;
  std::string civis, cnorm;
  bool bce = false;  // erasing fills with the current background colour
  bool am = true;    // writing the last column moves the cursor on to the next row
  bool xenl = false; // ... only when the next character comes
};

// code without its delays ("$<5>", "$<2*/>"): they were for terminals at a few hundred bauds,
// and sent as they stand they would show as text. Any other "$<" is kept.
std::string WithoutDelays(std::string_view code);

// One cell as the terminal shows it.
struct ShownCell {
  char32_t glyph = U' ';
  CellLook look;
  bool operator==(const ShownCell&) const = default;
};
using ShownImage = std::array<ShownCell, kScreenCols * kScreenRows>;

class TerminalFrame {
public:
  TerminalFrame(TerminalCodes codes, ColourDepth depth);

  // What the terminal shows is not known (a start, a resize, Ctrl-L, a return from a shell): the
  // next frame resets the attributes, clears the screen, draws every cell and sends the cursor's
  // visibility.
  void Forget();
  // The terminal's width: a terminal as wide as the frame keeps the cursor at the last column
  // after it is written.
  void SetWidth(int width) { width_ = width; }
  // The bytes for the next frame; the cursor's place is 0-based.
  std::string Frame(const ShownImage& cells, int cursorRow, int cursorCol, bool cursorVisible);

private:
  void Start(const ShownImage& cells);
  void DrawRow(int row, const ShownCell* want);
  bool Erasable(const ShownCell& cell) const;
  bool Fits(const ShownCell& want) const; // written with the pen as it is, it shows as wanted
  std::string Move(int row, int col) const;
  std::string Across(int col) const; // from the cursor's column to col, on its row
  std::string PenFor(const CellLook& look) const;
  void MoveTo(int row, int col);
  void SetPen(const ShownCell& cell);
  void Put(int row, int col, const ShownCell& cell);
  void Advance(int col);
  void ErasePen(const CellLook& look);
  void Erased(int row, int from, int to, const CellLook& look);
  static std::size_t Bytes(const ShownCell& cell);
  std::string RepeatTail(int count) const;
  int Colour(int colour) const;
  CellLook Reset() const;

  TerminalCodes codes_;
  ColourDepth depth_;
  int width_ = kScreenCols;
  bool known_ = false;
  ShownImage shown_{};
  CellLook pen_;
  int row_ = -1, col_ = -1; // the cursor; -1 where not known
  int visible_ = -1;        // cursor shown (1), hidden (0), not known (-1)
  bool canRepeat_ = false;
  std::string reset_; // the attributes reset, once the whole reset has been sent
  std::string out_;
};

} // namespace platform
