#include "platform/terminal_frame.h"

#include <term.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace platform {
namespace {

constexpr int kCols = kScreenCols;
constexpr int kDefaultColour = -1; // the terminal's own colour, after a reset

// DOS colour numbers (blue = 1, red = 4) as ANSI ones (red = 1, blue = 4).
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Fill(const std::string& code, int a) {
  if (code.empty()) return {};
  const char* s = tiparm(code.c_str(), a);
  return s != nullptr ? s : "";
}

std::string Fill(const std::string& code, int a, int b) {
  if (code.empty()) return {};
  const char* s = tiparm(code.c_str(), a, b);
  return s != nullptr ? s : "";
}

// The parameters of a code that is nothing but one SGR sequence ("\x1b[1m" gives "1", "\x1b[m"
// gives "0"); false for any other code.
bool SgrParameters(const std::string& code, std::string& parameters) {
  if (code.size() < 3 || code.compare(0, 2, "\x1b[") != 0 || code.back() != 'm') return false;
  parameters = code.substr(2, code.size() - 3);
  if (parameters.find_first_not_of("0123456789;:") != std::string::npos) return false;
  if (parameters.empty()) parameters = "0";
  return true;
}

// Several SGR codes sent as one sequence, their parameters joined; as they are where any of them
// is not a plain SGR sequence.
std::string Joined(const std::vector<std::string>& codes) {
  std::string parameters, all;
  bool plain = true;
  for (const std::string& code : codes) {
    all += code;
    std::string p;
    if (!plain || !SgrParameters(code, p)) {
      plain = false;
      continue;
    }
    parameters += (parameters.empty() ? "" : ";") + p;
  }
  if (!plain || codes.size() < 2) return all;
  return "\x1b[" + parameters + "m";
}

std::string Shortest(std::initializer_list<std::string> moves) {
  const std::string* best = nullptr;
  for (const std::string& move : moves)
    if (!move.empty() && (best == nullptr || move.size() < best->size())) best = &move;
  return best != nullptr ? *best : std::string();
}

} // namespace

std::string WithoutDelays(std::string_view code) {
  std::string out;
  out.reserve(code.size());
  std::size_t i = 0;
  while (i < code.size()) {
    if (code.compare(i, 2, "$<") == 0) {
      std::size_t j = i + 2;
      const std::size_t digits = j;
      while (j < code.size() && ((code[j] >= '0' && code[j] <= '9') || code[j] == '.'))
        ++j;
      const bool number = j > digits;
      while (j < code.size() && (code[j] == '*' || code[j] == '/'))
        ++j;
      if (number && j < code.size() && code[j] == '>') {
        i = j + 1;
        continue;
      }
    }
    out += code[i++];
  }
  return out;
}

TerminalFrame::TerminalFrame(TerminalCodes codes, ColourDepth depth)
    : codes_(std::move(codes)), depth_(depth) {
  // A description whose repeat writes the character and then asks for it again (ECMA-48's REP)
  // repeats any character, a line-drawing one of several bytes too.
  const std::string repeat = Fill(codes_.rep, 'x', 5);
  canRepeat_ = repeat == "x" + RepeatTail(5);
  // A reset that also chooses the character set (as xterm's does) needs that part only once a
  // screen: nothing here chooses another.
  reset_ = codes_.sgr0;
  if (const std::size_t sgr = reset_.rfind("\x1b["); sgr != std::string::npos && sgr > 0) {
    std::string parameters;
    if (SgrParameters(reset_.substr(sgr), parameters)) reset_.erase(0, sgr);
  }
}

void TerminalFrame::Forget() { known_ = false; }

CellLook TerminalFrame::Reset() const {
  CellLook look;
  if (depth_ != ColourDepth::None) look.fg = look.bg = kDefaultColour;
  return look;
}

int TerminalFrame::Colour(int colour) const {
  switch (depth_) {
  case ColourDepth::Eight:
  case ColourDepth::Sixteen:
    return codes_.dosColourOrder ? colour : kAnsiOfDos[colour & 7] + (colour & 8);
  case ColourDepth::TrueColour: {
    // A 24-bit description sends the values 0 to 7 as the ANSI colours, in the terminal's own
    // shades: black would be the terminal's black. The nearest value above them, #000100, is
    // black to the eye.
    constexpr int kNearBlack = 0x000100;
    return colour < 8 ? kNearBlack : colour;
  }
  default:
    return colour;
  }
}

// A blank without attributes, which erasing can make: the terminal fills an erased cell with the
// pen's background (where its description says so) and no attribute.
bool TerminalFrame::Erasable(const ShownCell& cell) const {
  const CellLook& look = cell.look;
  return cell.glyph == U' ' && !look.bold && !look.underline && !look.reverse && !look.blink &&
         !look.invisible;
}

bool TerminalFrame::Fits(const ShownCell& want) const { return pen_ == want.look; }

std::string TerminalFrame::RepeatTail(int count) const {
  return "\x1b[" + std::to_string(count - 1) + "b";
}

std::string TerminalFrame::Across(int col) const {
  if (col_ == col) return {};
  const std::string fromStart = col == 0 ? codes_.cr : codes_.cr + Fill(codes_.cuf, col);
  if (col_ < 0) return Shortest({Fill(codes_.hpa, col), fromStart});
  const std::string step = col > col_ ? Fill(codes_.cuf, col - col_) : Fill(codes_.cub, col_ - col);
  return Shortest({step, Fill(codes_.hpa, col), fromStart});
}

std::string TerminalFrame::Move(int row, int col) const {
  if (row_ == row && col_ == col) return {};
  const std::string cup =
      row == 0 && col == 0 && !codes_.home.empty() ? codes_.home : Fill(codes_.cup, row, col);
  if (row_ < 0) return cup;
  if (row_ == row) return Shortest({Across(col), cup});
  std::string down;
  if (row == row_ + 1 && codes_.cud1 == "\n" && !codes_.cr.empty())
    down = codes_.cr + "\n" + (col == 0 ? "" : Fill(codes_.cuf, col));
  std::string vertical = Fill(codes_.vpa, row);
  if (!vertical.empty()) vertical += Across(col);
  return Shortest({down, vertical, cup});
}

void TerminalFrame::MoveTo(int row, int col) {
  out_ += Move(row, col);
  row_ = row;
  col_ = col;
}

std::string TerminalFrame::PenFor(const CellLook& look) const {
  if (look == pen_) return {};
  std::vector<std::string> codes;
  CellLook from = pen_;
  if ((from.bold && !look.bold) || (from.underline && !look.underline) ||
      (from.reverse && !look.reverse) || (from.blink && !look.blink) ||
      (from.invisible && !look.invisible)) {
    codes.push_back(reset_);
    from = Reset();
  }
  const std::pair<bool CellLook::*, const std::string*> attributes[] = {
      {&CellLook::bold, &codes_.bold},
      {&CellLook::underline, &codes_.underline},
      {&CellLook::reverse, &codes_.reverse},
      {&CellLook::blink, &codes_.blink},
      {&CellLook::invisible, &codes_.invisible}};
  for (const auto& [attribute, code] : attributes)
    if (look.*attribute && !(from.*attribute) && !code->empty()) codes.push_back(*code);
  if (depth_ != ColourDepth::None) {
    if (look.fg != from.fg && look.fg != kDefaultColour)
      codes.push_back(Fill(codes_.setaf, Colour(look.fg)));
    if (look.bg != from.bg && look.bg != kDefaultColour)
      codes.push_back(Fill(codes_.setab, Colour(look.bg)));
  }
  return Joined(codes);
}

void TerminalFrame::SetPen(const ShownCell& cell) {
  out_ += PenFor(cell.look);
  pen_ = cell.look;
}

// After a character is written in col: at the right margin of a terminal as wide as the frame,
// where the cursor waits (or has gone on to the next row) is the terminal's own affair.
// After the last column the cursor's place depends on the terminal more than its description
// admits: nearly every terminal now waits at the last column for the next character (xenl),
// whatever its TERM says, so a description without that is not trusted to have wrapped and the
// next move is made whole.
void TerminalFrame::Advance(int col) {
  if (col + 1 < width_) {
    col_ = col + 1;
  } else if (codes_.xenl) {
    col_ = -1;
  } else if (codes_.am) {
    row_ = col_ = -1;
  } else {
    col_ = col;
  }
}

void TerminalFrame::Put(int row, int col, const ShownCell& cell) {
  SetPen(cell);
  AppendUtf8(out_, cell.glyph);
  shown_[static_cast<std::size_t>(row * kCols + col)] = cell;
  Advance(col);
}

// The pen to erase with, for blanks that look like look: only the background counts (an erased
// cell takes no text colour from the pen), so only it is sent where no attribute is on.
void TerminalFrame::ErasePen(const CellLook& look) {
  CellLook pen = pen_;
  pen.bg = look.bg;
  if (pen_.bold || pen_.underline || pen_.reverse || pen_.blink || pen_.invisible) pen = look;
  out_ += PenFor(pen);
  pen_ = pen;
}

void TerminalFrame::Erased(int row, int from, int to, const CellLook& look) {
  for (int col = from; col < to; ++col)
    shown_[static_cast<std::size_t>(row * kCols + col)] = ShownCell{U' ', look};
}

void TerminalFrame::Start(const ShownImage& cells) {
  // The full reset first: another program may have left a colour, an attribute or another
  // character set on.
  out_ += codes_.sgr0;
  pen_ = Reset();
  // Cleared in the background most blanks have, where clearing fills with the pen's background.
  CellLook cleared = Reset();
  if (codes_.bce || depth_ == ColourDepth::None) {
    std::vector<std::pair<CellLook, int>> counts;
    for (const ShownCell& cell : cells) {
      if (!Erasable(cell)) continue;
      const auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const auto& count) { return count.first == cell.look; });
      if (found != counts.end()) {
        ++found->second;
      } else if (counts.size() < 16) {
        counts.emplace_back(cell.look, 1);
      }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != counts.end()) {
      cleared = most->first;
      ErasePen(cleared);
    }
  }
  out_ += codes_.clear;
  row_ = col_ = 0;
  for (int row = 0; row < kScreenRows; ++row)
    Erased(row, 0, kCols, cleared);
  visible_ = -1;
  known_ = true;
}

std::size_t TerminalFrame::Bytes(const ShownCell& cell) {
  std::string glyph;
  AppendUtf8(glyph, cell.glyph);
  return glyph.size();
}

void TerminalFrame::DrawRow(int row, const ShownCell* want) {
  const ShownCell* shown = &shown_[static_cast<std::size_t>(row * kCols)];
  // The last cell of a terminal that scrolls when it is written is left alone.
  const int end =
      row == kScreenRows - 1 && width_ == kCols && codes_.am && !codes_.xenl ? kCols - 1 : kCols;
  // From tail on, the row is one blank, which erasing to its end can make.
  int tail = kCols;
  if (end == kCols && !codes_.el.empty() && Erasable(want[kCols - 1]))
    while (tail > 0 && want[tail - 1] == want[kCols - 1])
      --tail;
  const bool eraseFits = codes_.bce || depth_ == ColourDepth::None;

  int col = 0;
  while (col < end) {
    if (shown[col] == want[col]) {
      int next = col;
      while (next < end && shown[next] == want[next])
        ++next;
      if (next == end) return;
      // Cells already right are written again where that is shorter than moving past them.
      std::size_t again = 0;
      for (int i = col; i < next && again != std::string::npos; ++i)
        again = Fits(want[i]) ? again + Bytes(want[i]) : std::string::npos;
      if (row_ == row && col_ == col && again <= Move(row, next).size())
        for (int i = col; i < next; ++i)
          Put(row, i, want[i]);
      col = next;
      continue;
    }
    MoveTo(row, col);
    if (col >= tail && eraseFits && kCols - col > 2) {
      ErasePen(want[col].look);
      out_ += codes_.el;
      Erased(row, col, kCols, want[col].look);
      return;
    }
    // A run of one character: repeated by the terminal where it is a one-byte one (some
    // terminals repeat no other), or erased where it is a blank.
    int run = 1;
    while (col + run < end && want[col + run] == want[col])
      ++run;
    if (canRepeat_ && want[col].glyph < 0x80 && 1 + RepeatTail(run).size() < std::size_t(run)) {
      Put(row, col, want[col]);
      out_ += RepeatTail(run);
      for (int i = 1; i < run; ++i)
        shown_[static_cast<std::size_t>(row * kCols + col + i)] = want[col];
      Advance(col + run - 1);
      col += run;
      continue;
    }
    if (run > 2 && Erasable(want[col]) && eraseFits && !codes_.ech.empty()) {
      // Erasing leaves the cursor where it is: the move past the blanks counts too.
      int next = col + run;
      while (next < end && shown[next] == want[next])
        ++next;
      std::size_t cost = Fill(codes_.ech, run).size();
      if (next < end) cost += Fill(codes_.cuf, next - col).size();
      if (cost < static_cast<std::size_t>(run)) {
        ErasePen(want[col].look);
        out_ += Fill(codes_.ech, run);
        Erased(row, col, col + run, want[col].look);
        col += run;
        continue;
      }
    }
    Put(row, col, want[col]);
    ++col;
  }
}

std::string TerminalFrame::Frame(const ShownImage& cells, int cursorRow, int cursorCol,
                                 bool cursorVisible) {
  out_.clear();
  ShownImage want = cells;
  if (depth_ == ColourDepth::None)
    for (ShownCell& cell : want)
      cell.look.fg = Reset().fg, cell.look.bg = Reset().bg;
  if (!known_) Start(want);
  for (int row = 0; row < kScreenRows; ++row)
    DrawRow(row, &want[static_cast<std::size_t>(row * kCols)]);
  MoveTo(cursorRow, cursorCol);
  const int visible = cursorVisible ? 1 : 0;
  if (visible != visible_) {
    out_ += cursorVisible ? codes_.cnorm : codes_.civis;
    visible_ = visible;
  }
  return out_;
}

} // namespace platform
