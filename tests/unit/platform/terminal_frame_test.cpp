/*
 * Checks that TerminalFrame turns a frame of cells and a cursor position into bytes that bring a
 * terminal from the frame it last drew to this one. Terminal is a small 80 by 25 model of a screen
 * that obeys the codes used by the descriptions here. The main test feeds it every frame and
 * checks each cell and the cursor for several descriptions and colour depths. The other tests fix
 * exact output for minimal updates, the removal of padding delays from codes, and the cursor move
 * after the last column when wrapping is uncertain.
 */
#include "platform/terminal_frame.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Two descriptions as installed terminals give them: one that erases in the current background
// and repeats characters, one that does neither.
TerminalCodes Xterm() {
  TerminalCodes c;
  // %i makes both parameters 1-based, so row 0, column 0 is sent as "\x1b[1;1H".
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.home = "\x1b[H";
  c.hpa = "\x1b[%i%p1%dG";
  c.vpa = "\x1b[%i%p1%dd";
  c.cuf = "\x1b[%p1%dC";
  c.cub = "\x1b[%p1%dD";
  c.cr = "\r";
  c.cud1 = "\n";
  c.el = "\x1b[K";
  c.ech = "\x1b[%p1%dX";
  c.clear = "\x1b[H\x1b[2J";
  // The character is printed once with %c, then CSI b repeats it count minus one times, so 40
  // dashes are sent as "-\x1b[39b".
  c.rep = "%p1%c\x1b[%p2%{1}%-%db";
  c.sgr0 = "\x1b(B\x1b[m";
  c.bold = "\x1b[1m";
  c.underline = "\x1b[4m";
  c.reverse = "\x1b[7m";
  c.blink = "\x1b[5m";
  c.invisible = "\x1b[8m";
  // Colours below 8 use 30+n, colours 8 to 15 use 90+n-8, and others use 38;5;n. Colour 87, for
  // example, is sent as "\x1b[38;5;87m".
  c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.civis = "\x1b[?25l";
  c.cnorm = "\x1b[?12l\x1b[?25h";
  // bce means erasing fills with the current background, and xenl means the cursor waits at the
  // last column until the next character.
  c.bce = true;
  c.am = true;
  c.xenl = true;
  return c;
}

// Without rep, hpa or vpa, the frame has to use cup and the relative moves. Erases leave the
// default background, since bce is off here.
TerminalCodes Plain() {
  TerminalCodes c = Xterm();
  c.bce = false;
  c.rep.clear();
  c.hpa.clear();
  c.vpa.clear();
  c.cud1 = "\x1b[B";
  c.sgr0 = "\x1b[m";
  return c;
}

// A description that says the cursor wraps as soon as the last column is written (TERM=ansi,
// say), read on a terminal that waits there for the next character, as nearly all do now.
TerminalCodes NoWaitAtTheEdge() {
  TerminalCodes c = Xterm();
  c.xenl = false;
  return c;
}

// A terminal of 80 x 25 that obeys the codes above: what the user would see.
class Terminal {
public:
  // Clear runs through Blank, which reads bce_, depth_ and pen_, so every member is already set
  // when the constructor body runs.
  Terminal(bool bce, ColourDepth depth) : bce_(bce), depth_(depth) { Clear(); }

  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i);
      } else if (b == '\r') {
        col_ = 0, wrap_ = false, ++i;
      } else if (b == '\n') {
        // The model never scrolls, so a line feed on the last row fails the test.
        ASSERT_LT(row_, kScreenRows - 1) << "a line feed on the last row scrolls";
        ++row_, wrap_ = false, ++i;
      } else {
        char32_t ch = b;
        // The lead byte gives the number of continuation bytes. '═' is E2 95 90: more is 2, ch
        // starts at 0x2, becomes 0x95, then 0x2550.
        int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // 0x3F shifted right by the continuation count gives the lead byte's payload mask: 0x1F,
        // 0x0F or 0x07.
        if (more) ch = b & (0x3F >> more);
        for (++i; more-- > 0; ++i)
          ch = ch << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
        Print(ch);
      }
    }
  }

  // Cells are stored row by row, and both rows and columns are 0-based.
  const ShownCell& At(int row, int col) const { return cells_[row * kScreenCols + col]; }
  int Row() const { return row_; }
  int Col() const { return col_; }

private:
  void Clear() {
    for (ShownCell& c : cells_)
      c = Blank();
  }
  // An erased cell has the default foreground (-1), and its background is the pen's only when bce
  // holds. Without colour it shows 7 on 0, as every printed cell does.
  ShownCell Blank() const {
    ShownCell c;
    c.look.fg = -1;
    c.look.bg = bce_ ? pen_.bg : -1;
    if (depth_ == ColourDepth::None) c.look.fg = 7, c.look.bg = 0;
    return c;
  }
  // Writing the last column sets wrap_ instead of moving the cursor, and only the next printed
  // character moves to the start of the next row. This is how a terminal that waits at the edge
  // behaves.
  void Print(char32_t ch) {
    if (wrap_) {
      ASSERT_LT(row_, kScreenRows - 1) << "wrapped past the last row";
      ++row_, col_ = 0, wrap_ = false;
    }
    ShownCell& cell = cells_[row_ * kScreenCols + col_];
    cell.glyph = ch;
    cell.look = pen_;
    if (depth_ == ColourDepth::None) cell.look.fg = 7, cell.look.bg = 0;
    last_ = ch;
    if (col_ == kScreenCols - 1) {
      wrap_ = true;
    } else {
      ++col_;
    }
  }
  std::size_t Escape(const std::string& s, std::size_t i) {
    // "ESC (" selects a character set, as in the sgr0 code "\x1b(B", and is skipped whole.
    if (s[i + 1] == '(') return i + 3;
    EXPECT_EQ(s[i + 1], '[');
    std::size_t j = i + 2;
    std::string params;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';' ||
                            s[j] == ':' || s[j] == '?'))
      params += s[j++];
    const char final = s[j];
    std::vector<int> n;
    std::size_t at = 0;
    // Private "?" modes, used only to show and hide the cursor, are not parsed. An empty parameter
    // is kept as -1, so a missing first parameter counts as 1.
    const std::string p = params[0] == '?' ? "" : params;
    while (true) {
      const std::size_t semi = p.find(';', at);
      const std::string one =
          p.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
      n.push_back(one.empty() ? -1 : std::stoi(one));
      if (semi == std::string::npos) break;
      at = semi + 1;
    }
    const int first = n[0] < 0 ? 1 : n[0];
    // Colour changes and repeats keep a pending wrap, and every cursor move or erase cancels it.
    if (final != 'm' && final != 'b') wrap_ = false;
    switch (final) {
    case 'H':
      row_ = first - 1, col_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
      break;
    case 'd':
      row_ = first - 1;
      break;
    case 'G':
      col_ = first - 1;
      break;
    case 'C':
      // Relative moves stop at the screen's edge, but a move down is not clamped.
      col_ = std::min(col_ + first, kScreenCols - 1);
      break;
    case 'D':
      col_ = std::max(col_ - first, 0);
      break;
    case 'B':
      row_ += first;
      break;
    case 'K':
      // Erases fill cells with Blank, so whether bce is set decides the background they show.
      for (int c = col_; c < kScreenCols; ++c)
        cells_[row_ * kScreenCols + c] = Blank();
      break;
    case 'X':
      for (int c = col_; c < std::min(col_ + first, kScreenCols); ++c)
        cells_[row_ * kScreenCols + c] = Blank();
      break;
    case 'J':
      EXPECT_EQ(n[0], 2);
      Clear();
      break;
    case 'b':
      // The repeat prints the last character again through Print, so wrapping applies to it as
      // well.
      for (int k = 0; k < first; ++k)
        Print(last_);
      break;
    case 'm':
      Sgr(n);
      break;
    case 'h':
    case 'l':
      break;
    default:
      ADD_FAILURE() << "unexpected code " << final;
    }
    return j + 1;
  }
  // Parameters apply in order. 0, or an empty parameter, resets the pen to default colours and no
  // attributes. In 38;5;n and 48;5;n the colour is two places further on, and those places are
  // skipped.
  void Sgr(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int v = n[k] < 0 ? 0 : n[k];
      if (v == 0)
        pen_ = CellLook{-1, -1};
      else if (v == 1)
        pen_.bold = true;
      else if (v == 4)
        pen_.underline = true;
      else if (v == 5)
        pen_.blink = true;
      else if (v == 7)
        pen_.reverse = true;
      else if (v == 8)
        pen_.invisible = true;
      else if (v >= 30 && v <= 37)
        pen_.fg = v - 30;
      else if (v >= 40 && v <= 47)
        pen_.bg = v - 40;
      else if (v >= 90 && v <= 97)
        pen_.fg = v - 90 + 8;
      else if (v == 38 || v == 48) {
        (v == 38 ? pen_.fg : pen_.bg) = n[k + 2];
        k += 2;
      } else
        ADD_FAILURE() << "unexpected SGR " << v;
    }
  }

  bool bce_;
  ColourDepth depth_;
  std::array<ShownCell, kScreenCols * kScreenRows> cells_{};
  CellLook pen_{-1, -1};
  int row_ = 0, col_ = 0;
  bool wrap_ = false;
  // A repeat that comes before any character would print a blank.
  char32_t last_ = ' ';
};

// What the user sees of a cell: a blank with no underline or inverse shows its background only.
bool LooksAlike(const ShownCell& seen, const ShownCell& wanted) {
  // Differences in foreground, bold or blink do not show on a blank cell with neither underline
  // nor reverse, so such blanks are compared by background alone.
  auto plain = [](const ShownCell& c) {
    return c.glyph == U' ' && !c.look.reverse && !c.look.underline;
  };
  if (plain(seen) && plain(wanted)) return seen.look.bg == wanted.look.bg;
  return seen == wanted;
}

// Frames like the program's: rows of text and box lines in a few colours, blanks in runs.
ShownImage RandomFrame(std::mt19937& random, ColourDepth depth) {
  // Blanks make up three of the eight glyphs. A cell draws a new glyph and look one time in six
  // and otherwise copies the previous cell, so runs of the same cell are common.
  const char32_t glyphs[] = {U' ', U' ', U' ', U'a', U'b', U'═', U'║', U'x'};
  const int colours = depth == ColourDepth::Palette256 ? 256 : 16;
  ShownImage frame;
  ShownCell cell;
  for (ShownCell& c : frame) {
    if (random() % 6 == 0) {
      cell.glyph = glyphs[random() % 8];
      cell.look.fg = static_cast<int>(random() % colours);
      cell.look.bg = static_cast<int>(random() % 3 == 0 ? 19 % colours : 16 % colours);
      // With eight colours, both colours are masked into 0 to 7.
      if (depth == ColourDepth::Eight) cell.look.fg &= 7, cell.look.bg &= 7;
      cell.look.bold = random() % 5 == 0;
      cell.look.underline = random() % 9 == 0;
      cell.look.reverse = random() % 9 == 0;
      cell.look.blink = random() % 11 == 0;
    }
    c = cell;
  }
  return frame;
}

// Copies from a fresh random frame over a run of up to 199 cells at a random place, cut short at
// the end of the screen.
void Change(std::mt19937& random, ShownImage& frame, ColourDepth depth) {
  const ShownImage other = RandomFrame(random, depth);
  const std::size_t from = random() % frame.size();
  const std::size_t count = random() % 200;
  for (std::size_t i = from; i < std::min(frame.size(), from + count); ++i)
    frame[i] = other[i];
}

} // namespace

TEST(TerminalFrame, EveryFrameLeavesTheTerminalShowingItsCells) {
  struct Case {
    const char* name;
    TerminalCodes codes;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"256 colours, erasing in the background, repeating", Xterm(), ColourDepth::Palette256},
      {"256 colours, neither", Plain(), ColourDepth::Palette256},
      {"8 colours", Xterm(), ColourDepth::Eight},
      {"no colours", Plain(), ColourDepth::None},
      {"a description that wraps at once, on a terminal that waits at the last column",
       NoWaitAtTheEdge(), ColourDepth::Palette256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed seed makes every run feed the same frames.
    std::mt19937 random(20);
    TerminalFrame frame(c.codes, c.depth);
    Terminal terminal(c.codes.bce, c.depth);
    ShownImage cells = RandomFrame(random, c.depth);
    for (int step = 0; step < 60; ++step) {
      // After Forget, the next frame has to bring the whole screen back, not just the changes.
      if (step == 30) frame.Forget(); // as after Ctrl-L: the whole screen again
      const int row = static_cast<int>(random() % kScreenRows);
      const int col = static_cast<int>(random() % kScreenCols);
      terminal.Feed(frame.Frame(cells, row, col, true));
      for (int r = 0; r < kScreenRows; ++r)
        for (int k = 0; k < kScreenCols; ++k) {
          const ShownCell& seen = terminal.At(r, k);
          // When the description lacks xenl, the bottom-right cell is left unchecked.
          if (!c.codes.xenl && r == kScreenRows - 1 && k == kScreenCols - 1) continue;
          ShownCell wanted = cells[static_cast<std::size_t>(r * kScreenCols + k)];
          if (c.depth == ColourDepth::None) wanted.look.fg = 7, wanted.look.bg = 0;
          if (c.depth == ColourDepth::Eight) {
            // The frame's colours are in DOS order and the model shows ANSI numbers, so DOS 1 is
            // expected as ANSI 4.
            constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
            wanted.look.fg = kAnsi[wanted.look.fg];
            wanted.look.bg = kAnsi[wanted.look.bg];
          }
          ASSERT_TRUE(LooksAlike(seen, wanted)) << "step " << step << " row " << r << " col " << k;
        }
      // After each frame, the cursor must rest where the frame asked for it.
      ASSERT_EQ(terminal.Row(), row);
      ASSERT_EQ(terminal.Col(), col);
      Change(random, cells, c.depth);
    }
  }
}

TEST(TerminalFrame, SendsNothingTwice) {
  TerminalFrame frame(Xterm(), ColourDepth::Palette256);
  ShownImage cells;
  for (ShownCell& c : cells)
    c.look = {231, 19};
  // One colour for the whole screen: set once, the screen cleared in it, nothing else drawn.
  EXPECT_EQ(frame.Frame(cells, 0, 0, false), "\x1b(B\x1b[m\x1b[48;5;19m\x1b[H\x1b[2J\x1b[?25l");
  EXPECT_EQ(frame.Frame(cells, 0, 0, false), "");
  // A line of one character is repeated by the terminal, where it is one byte (some terminals
  // repeat no other); the text colour is set once, the background already holds.
  for (int col = 0; col < 40; ++col)
    cells[static_cast<std::size_t>(kScreenCols + col)] = {U'-', {87, 19}};
  for (int col = 0; col < 3; ++col)
    cells[static_cast<std::size_t>(2 * kScreenCols + col)] = {U'═', {87, 19}};
  // "\r\n" moves from home to row 1, and the colour is set once for both rows. The three box lines
  // are sent as they are, each three bytes of UTF-8, and then the cursor goes home.
  EXPECT_EQ(frame.Frame(cells, 0, 0, false), "\r\n\x1b[38;5;87m-\x1b[39b\r\n═══\x1b[H");
  // A change of background alone sends the background alone.
  cells[3] = {U'x', {87, 16}};
  // A move of three columns reaches the changed cell, and after 'x' the cursor already rests in
  // column 4.
  EXPECT_EQ(frame.Frame(cells, 0, 4, false), "\x1b[3C\x1b[48;5;16mx");
  // Cells already right are written again where that is shorter than a move past them.
  cells[4] = cells[5] = {U'z', {87, 16}};
  // The cursor starts in column 4, so "zz" is written in place, and "\r" reaches column 0.
  EXPECT_EQ(frame.Frame(cells, 0, 0, false), "zz\r");
  cells[3].glyph = U'w';
  cells[6] = {U'y', {87, 16}};
  // The unchanged "zz" is sent again because two bytes are shorter than "\x1b[2C", and after 'y'
  // the cursor rests in column 7.
  EXPECT_EQ(frame.Frame(cells, 0, 7, false), "\x1b[3Cwzzy");
}

// WithoutDelays removes "$<...>" padding whose body is a number, with an optional fraction and "*"
// or "/". Bodies that are empty, unclosed or not a number stay in the code.
TEST(TerminalFrame, CodesLoseTheirDelaysAndKeepEverythingElse) {
  const struct {
    const char* code;
    const char* sent;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"}, // a cursor move of a slow terminal
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<2.5*/>\x1b[K", "\x1b[K"}, // a fraction, per line affected, forced
      {"\x1b[H\x1b[J$<50>$<3>", "\x1b[H\x1b[J"},
      {"$<>x", "$<>x"},   // no number: not a delay
      {"$<5x", "$<5x"},   // not closed
      {"a$<b>", "a$<b>"}, // not a number
      {"\x1b[1m", "\x1b[1m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutDelays(c.code), c.sent) << c.code;
}

// After the last column is written under a description without xenl, where the cursor stands is
// not certain. The next move must still place 'b' and 'c' correctly on the model, which waits at
// the edge.
TEST(TerminalFrame, AfterTheLastColumnTheNextMoveIsWholeWhereTheWrapIsNotSure) {
  const TerminalCodes codes = NoWaitAtTheEdge();
  TerminalFrame frame(codes, ColourDepth::Palette256);
  Terminal terminal(codes.bce, ColourDepth::Palette256);
  ShownImage cells;
  terminal.Feed(frame.Frame(cells, 0, 0, true));
  cells[kScreenCols - 1].glyph = U'a';  // the last column of the first row
  cells[kScreenCols + 40].glyph = U'b'; // then cells on the rows below
  cells[2 * kScreenCols].glyph = U'c';
  terminal.Feed(frame.Frame(cells, 0, 0, true));
  EXPECT_EQ(terminal.At(0, kScreenCols - 1).glyph, U'a');
  EXPECT_EQ(terminal.At(1, 40).glyph, U'b');
  EXPECT_EQ(terminal.At(2, 0).glyph, U'c');
}
