#define NCURSES_WIDECHAR 1
#include "platform/terminal_backend.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// How long a lone ESC byte waits for the rest of a key sequence before it counts as Esc.
// Terminals send a sequence in one write, so this only has to outlast the tty's own delays.
constexpr int kEscDelayMs = 25;

// DOS colour numbers (blue = 1, red = 4) against curses' (red = 1, blue = 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kDefaultPair = 7 * 8; // white on black

// Bracketed paste: the terminal marks pasted text, so that a paste is taken as text and never
// as keys that answer questions. A terminal without it ignores the request. Turned off again
// at every way out (terminal.cpp has the same bytes for a crash).
constexpr const char* kPasteMarksOn = "\x1b[?2004h";
constexpr const char* kPasteMarksOff = "\x1b[?2004l";

void SendRaw(const char* bytes) {
  putp(bytes);
  std::fflush(stdout);
}

short PairOf(int fg, int bg) {
  const int index = fg * 8 + bg;
  if (index == 0) return kDefaultPair;
  if (index == kDefaultPair) return 0;
  return static_cast<short>(index);
}

// A terminal with 256 colours or more is given the VGA colours (24-bit ones where its
// description takes them); one with 8 or 16 keeps the ANSI colours it has always had.
ColourDepth DepthOfTerminal() {
  constexpr int kTrueColours = 1 << 24;
  if (COLORS >= kTrueColours && COLOR_PAIRS >= 256) return ColourDepth::TrueColour;
  if (COLORS >= 256 && COLOR_PAIRS >= 256) return ColourDepth::Palette256;
  if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) return ColourDepth::Sixteen;
  if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

long MillisSince(const timespec& then) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - then.tv_sec) * 1000L + (now.tv_nsec - then.tv_nsec) / 1000000L;
}

// The colours of an installed terminal description; none when it is not installed. Asked of the
// description alone: nothing is sent.
std::optional<int> ColoursOf(const std::string& type) {
  TERMINAL* saved = cur_term;
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
    set_curterm(saved);
    return std::nullopt;
  }
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(set_curterm(saved));
  return colours;
}

// The terminal description to draw with. COLORTERM=truecolor (or 24bit) says the terminal takes
// 24-bit colour whatever its TERM's description counts, and curses sends only the colours a
// description has: so the same terminal's description with more colours is taken where one is
// installed, "<name>-direct" (24-bit) or else "<name>-256color". Keys are read by our own table,
// so the description only decides what is sent.
std::string TerminalType() {
  const char* term = std::getenv("TERM");
  const std::string type = term != nullptr ? term : "";
  const char* colourTerm = std::getenv("COLORTERM");
  const std::string_view says = colourTerm != nullptr ? colourTerm : "";
  if (type.empty() || (says != "truecolor" && says != "24bit")) return type;
  constexpr int kTrueColours = 1 << 24;
  const int colours = ColoursOf(type).value_or(0);
  if (colours >= kTrueColours) return type;
  std::string name = type;
  for (const char* ending : {"-256color", "-16color", "-88color", "-color"}) {
    if (name.ends_with(ending)) {
      name.resize(name.size() - std::strlen(ending));
      break;
    }
  }
  if (ColoursOf(name + "-direct")) return name + "-direct";
  if (colours < 256 && ColoursOf(name + "-256color")) return name + "-256color";
  return type;
}

} // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::Open(std::string& error) {
  const std::string type = TerminalType();
  if (newterm(type.empty() ? nullptr : type.c_str(), stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    return nullptr;
  }
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend);
  backend->open_ = true;
  // Raw: every key reaches us (Ctrl-C, Ctrl-S and Ctrl-Z are ordinary keys); no echo; Enter
  // arrives as CR. Keys are decoded by our own table, so curses' keypad stays off.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  backend->SetUpColours();
  backend->blink_ = (termattrs() & A_BLINK) != 0;
  erase();
  SendRaw(kPasteMarksOn);
  return backend;
}

void TerminalBackend::SetUpColours() {
  depth_ = ColourDepth::None;
  const char* noColour = std::getenv("NO_COLOR");
  if ((noColour != nullptr && *noColour != '\0') || !has_colors() || start_color() != OK) return;
  depth_ = DepthOfTerminal();
  if (depth_ != ColourDepth::Eight && depth_ != ColourDepth::Sixteen) return;
  // One pair per foreground and background. Bright foregrounds are real colours where the
  // terminal has 16, else the dark colour in bold. Pair 0 is fixed to the terminal's default
  // (white on black), so that combination takes pair 0 and black on black takes its number.
  const int foregrounds = depth_ == ColourDepth::Sixteen ? 16 : 8;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const short pair = PairOf(fg, bg);
      if (pair != 0)
        init_pair(pair, static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    }
  }
}

// On 8 and 16 colours, the pairs made at the start; on more, a pair for each two colours met,
// made when first drawn. Never pair 0 there: it is the terminal's own default colours, which
// need not be the VGA black and grey.
int TerminalBackend::PairFor(const CellLook& look) {
  switch (depth_) {
  case ColourDepth::Eight:
  case ColourDepth::Sixteen:
    return PairOf(look.fg, look.bg);
  case ColourDepth::Palette256:
  case ColourDepth::TrueColour: {
    const auto [found, made] = pairs_.try_emplace({look.fg, look.bg}, nextPair_);
    if (made) init_extended_pair(nextPair_++, SentColour(look.fg), SentColour(look.bg));
    return found->second;
  }
  case ColourDepth::None:
    break;
  }
  return 0;
}

// A 24-bit description sends the values 0 to 7 as the ANSI colours, in the terminal's own
// shades: black would be the terminal's black, which need not be black. The nearest value above
// them, #000100, is black to the eye.
int TerminalBackend::SentColour(int colour) const {
  constexpr int kNearBlack = 0x000100;
  return depth_ == ColourDepth::TrueColour && colour < 8 ? kNearBlack : colour;
}

int TerminalBackend::CellAttributes(std::uint8_t attr, int& pair) {
  const CellLook look = LookOf(attr, depth_, Monochrome(), blink_);
  pair = PairFor(look);
  int attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.underline) attrs |= A_UNDERLINE;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.blink) attrs |= A_BLINK;
  if (look.invisible) attrs |= A_INVIS;
  return attrs;
}

void TerminalBackend::Present(const ScreenImage& cells, int cursorCol, int cursorRow,
                              bool cursorVisible) {
  cells_ = cells;
  cursorCol_ = cursorCol;
  cursorRow_ = cursorRow;
  cursorVisible_ = cursorVisible;
  if (open_) Draw();
}

void TerminalBackend::Draw() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < kScreenRows || cols < kScreenCols) {
    DrawNotice(rows, cols);
    return;
  }
  if (noticeShown_) {
    erase();
    noticeShown_ = false;
  }
  // The black-and-white mode draws the same cells in other colours.
  if (Monochrome() != drawnMonochrome_) {
    drawnMonochrome_ = Monochrome();
    drawn_.reset();
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const auto i = static_cast<std::size_t>(row) * kScreenCols + static_cast<std::size_t>(col);
      if (drawn_ && (*drawn_)[i] == cells_[i]) continue;
      int pair = 0;
      const int attrs = CellAttributes(cells_[i].attr, pair);
      const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cells_[i].ch)), L'\0'};
      cchar_t cell;
      setcchar(&cell, glyph, static_cast<attr_t>(attrs), static_cast<short>(pair), &pair);
      mvadd_wch(row, col, &cell);
    }
  }
  drawn_ = cells_;
  move(cursorRow_ - 1, cursorCol_ - 1);
  curs_set(cursorVisible_ ? 1 : 0);
  refresh();
}

void TerminalBackend::DrawNotice(int rows, int cols) {
  const std::string notice = "Please make the terminal at least 80 x 25 (it is " +
                             std::to_string(cols) + " x " + std::to_string(rows) +
                             "). Keys do nothing until then.";
  erase();
  attrset(A_NORMAL);
  // Word-wrapped to the width there is, as far as the rows go.
  std::size_t start = 0;
  for (int row = 0; row < rows && start < notice.size(); ++row) {
    std::size_t end = start + static_cast<std::size_t>(cols);
    if (end < notice.size()) {
      const std::size_t blank = notice.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    } else {
      end = notice.size();
    }
    mvaddnstr(row, 0, notice.c_str() + start, static_cast<int>(end - start));
    start = notice.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  curs_set(0);
  refresh();
  noticeShown_ = true;
  drawn_.reset();
}

void TerminalBackend::Resize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  Repaint();
}

void TerminalBackend::Repaint() {
  clear(); // the next refresh clears the terminal and sends every cell again
  drawn_.reset();
  if (!open_) return;
  // Curses sends a cursor or attribute change only when it differs from what it believes the
  // terminal has, and another program may have shown or hidden the cursor or left a colour on
  // (which would fill every cleared cell): the cursor's opposite first, so ours is sent, and
  // the attributes reset.
  curs_set(cursorVisible_ ? 0 : 1);
  if (const char* reset = tigetstr("sgr0");
      reset != nullptr && reset != reinterpret_cast<char*>(-1)) {
    putp(reset);
    std::fflush(stdout); // before the repaint, whichever buffer curses wrote it into
  }
  Draw();
}

void TerminalBackend::Bell() {
  if (open_) beep();
}

void TerminalBackend::Close() {
  if (!open_) return;
  open_ = false;
  SendRaw(kPasteMarksOff);
  curs_set(1);
  endwin();
}

void TerminalBackend::Resume() {
  if (open_) return;
  open_ = true;
  reset_prog_mode();
  SendRaw(kPasteMarksOn);
  clearok(curscr, TRUE);
  drawn_.reset();
  Draw();
}

void TerminalBackend::ReadTerminal() {
  char bytes[256];
  ssize_t n;
  do {
    n = read(STDIN_FILENO, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EAGAIN) return;
  if (n <= 0) TerminateFromSignal(); // the terminal is gone: as good as a hang-up
  clock_gettime(CLOCK_MONOTONIC, &lastByte_);
  std::string keys;
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), keys);
  TakeKeys(keys);
}

void TerminalBackend::TakeKeys(const std::string& keys) {
  if (decoder_.TakeRepaint()) Repaint();
  if (TooSmall()) {
    // The program's screen is not in view: a key acted on now would be acted on blind.
    if (!keys.empty()) Bell();
    decoder_.TakeBell();
    return;
  }
  if (decoder_.TakeBell()) Bell();
  PushKeyBytes(keys);
}

bool TerminalBackend::TooSmall() const {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  return rows < kScreenRows || cols < kScreenCols;
}

bool TerminalBackend::WaitInput(int timeoutMs) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (TakeTerminateSignal()) TerminateFromSignal();
    if (TakeResizeSignal()) Resize();
    if (!KeyQueueEmpty()) return true;

    long wait = -1;
    if (timeoutMs >= 0) wait = std::max(0L, timeoutMs - MillisSince(start));
    if (decoder_.Pending()) {
      const long escLeft = std::max(0L, kEscDelayMs - MillisSince(lastByte_));
      wait = wait < 0 ? escLeft : std::min(wait, escLeft);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(wait));
    if (ready < 0 && errno != EINTR) TerminateFromSignal(); // no keyboard to wait for
    if (ready > 0) {
      if (fds[1].revents != 0) {
        char drain[64];
        while (read(fds[1].fd, drain, sizeof drain) > 0) {
        }
        // The new size first: keys that came with it were typed on the resized terminal.
        if (TakeResizeSignal()) Resize();
      }
      if (fds[0].revents != 0) ReadTerminal();
    } else if (ready == 0 && decoder_.Pending() && MillisSince(lastByte_) >= kEscDelayMs) {
      std::string keys;
      decoder_.Timeout(keys);
      TakeKeys(keys);
    }
    if (!KeyQueueEmpty()) return true;
    if (timeoutMs >= 0 && MillisSince(start) >= timeoutMs) return false;
  }
}

} // namespace platform
