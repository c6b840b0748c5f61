#include "platform/terminal_backend.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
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

// Bracketed paste: the terminal marks pasted text, so that a paste is taken as text and never
// as keys that answer questions. A terminal without it ignores the request. Turned off again
// at every way out (terminal.cpp has the same bytes for a crash).
constexpr const char* kPasteMarksOn = "\x1b[?2004h";
constexpr const char* kPasteMarksOff = "\x1b[?2004l";

void Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return; // the terminal is gone: the key wait finds out
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A string capability of the terminal's description; empty where it has none.
std::string Code(const char* name) {
  const char* code = tigetstr(const_cast<char*>(name));
  if (code == nullptr || code == reinterpret_cast<char*>(-1)) return {};
  return WithoutDelays(code);
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

int Number(const char* name) { return tigetnum(const_cast<char*>(name)); }

TerminalCodes CodesOfTerminal() {
  TerminalCodes codes;
  codes.cup = Code("cup");
  codes.home = Code("home");
  codes.hpa = Code("hpa");
  codes.vpa = Code("vpa");
  codes.cuf = Code("cuf");
  codes.cub = Code("cub");
  codes.cr = Code("cr");
  codes.cud1 = Code("cud1");
  codes.el = Code("el");
  codes.ech = Code("ech");
  codes.clear = Code("clear");
  codes.rep = Code("rep");
  codes.sgr0 = Code("sgr0");
  codes.bold = Code("bold");
  codes.underline = Code("smul");
  codes.reverse = Code("rev");
  codes.blink = Code("blink");
  codes.invisible = Code("invis");
  codes.setaf = Code("setaf");
  codes.setab = Code("setab");
  if (codes.setaf.empty() || codes.setab.empty()) {
    codes.setaf = Code("setf");
    codes.setab = Code("setb");
    codes.dosColourOrder = true;
  }
  codes.civis = Code("civis");
  codes.cnorm = Code("cnorm");
  codes.bce = Flag("bce");
  codes.am = Flag("am");
  codes.xenl = Flag("xenl");
  return codes;
}

// A terminal with 256 colours or more is given the VGA colours (24-bit ones where its
// description takes them); one with 8 or 16 keeps the ANSI colours it has always had.
ColourDepth DepthOfTerminal() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') return ColourDepth::None;
  if ((Code("setaf").empty() || Code("setab").empty()) &&
      (Code("setf").empty() || Code("setb").empty()))
    return ColourDepth::None;
  const int colours = Number("colors");
  const int pairs = Number("pairs");
  constexpr int kTrueColours = 1 << 24;
  if (colours >= kTrueColours && pairs >= 256) return ColourDepth::TrueColour;
  if (colours >= 256 && pairs >= 256) return ColourDepth::Palette256;
  if (colours >= 16 && pairs >= 16 * 8) return ColourDepth::Sixteen;
  if (colours >= 8 && pairs >= 8 * 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

long MillisSince(const timespec& then) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - then.tv_sec) * 1000L + (now.tv_nsec - then.tv_nsec) / 1000000L;
}

// Takes the description of type in place of the current one where it is installed. Asked of the
// description alone: nothing is sent.
bool TakeDescription(const std::string& type) {
  TERMINAL* current = cur_term;
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
    set_curterm(current);
    return false;
  }
  del_curterm(current);
  return true;
}

// The terminal description to draw with, read once and kept as the current one. COLORTERM=
// truecolor (or 24bit) says the terminal takes 24-bit colour whatever its TERM's description
// counts: so the same terminal's description with more colours is taken where one is installed,
// "<name>-direct" (24-bit) or else "<name>-256color". Keys are read by our own table, so the
// description only decides what is sent. False, with why, before anything is sent, when there is
// no description or the terminal cannot move the cursor (a full screen could only be blank).
bool ReadDescription(std::string& why) {
  const char* term = std::getenv("TERM");
  const std::string type = term != nullptr ? term : "";
  if (type.empty()) {
    why = "TERM is not set";
    return false;
  }
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
    why = "the terminal type \"" + type + "\" is unknown";
    return false;
  }
  if (Code("cup").empty()) {
    why = "the terminal type \"" + type + "\" cannot move the cursor";
    del_curterm(cur_term);
    return false;
  }
  const char* colourTerm = std::getenv("COLORTERM");
  const std::string_view says = colourTerm != nullptr ? colourTerm : "";
  constexpr int kTrueColours = 1 << 24;
  const int colours = Number("colors");
  if ((says != "truecolor" && says != "24bit") || colours >= kTrueColours) return true;
  std::string name = type;
  for (const char* ending : {"-256color", "-16color", "-88color", "-color"}) {
    if (name.ends_with(ending)) {
      name.resize(name.size() - std::strlen(ending));
      break;
    }
  }
  if (!TakeDescription(name + "-direct") && colours < 256) TakeDescription(name + "-256color");
  return true;
}

// Raw: every key reaches us (Ctrl-C, Ctrl-S and Ctrl-Z are ordinary keys); no echo; Enter
// arrives as CR; a line feed sent moves down only.
termios ProgramModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

} // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::Open(std::string& error) {
  if (!ReadDescription(error)) return nullptr;
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend);
  backend->haveShellModes_ = tcgetattr(STDIN_FILENO, &backend->shellModes_) == 0;
  backend->depth_ = DepthOfTerminal();
  backend->blink_ = !Code("blink").empty();
  backend->frame_.emplace(CodesOfTerminal(), backend->depth_);
  backend->open_ = true;
  backend->TakeTerminal();
  return backend;
}

// The program's tty modes, the alternate screen, the whole screen as the scrolling region, the
// cursor keys' normal mode (keys are read by our own table) and marked pastes.
void TerminalBackend::TakeTerminal() {
  if (haveShellModes_) {
    const termios modes = ProgramModes(shellModes_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  }
  ReadSize();
  std::string start = Code("smcup");
  if (const std::string csr = Code("csr"); !csr.empty()) {
    const char* region = tiparm(csr.c_str(), 0, rows_ - 1);
    if (region != nullptr) start += region;
  }
  start += Code("rmkx");
  start += kPasteMarksOn;
  Send(start);
  frame_->Forget();
}

void TerminalBackend::ReadSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = std::max(Number("lines"), 0);
    cols_ = std::max(Number("cols"), 0);
  }
  frame_->SetWidth(cols_);
}

ShownCell TerminalBackend::Shown(const Cell& cell) const {
  ShownCell shown;
  shown.glyph = Cp437ToUnicode(cell.ch);
  shown.look = LookOf(cell.attr, depth_, Monochrome(), blink_);
  return shown;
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
  if (TooSmall()) {
    DrawNotice();
    return;
  }
  if (noticeShown_) {
    frame_->Forget();
    noticeShown_ = false;
  }
  ShownImage shown;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    shown[i] = Shown(cells_[i]);
  Send(frame_->Frame(shown, cursorRow_ - 1, cursorCol_ - 1, cursorVisible_));
}

void TerminalBackend::DrawNotice() {
  const std::string notice = "Please make the terminal at least 80 x 25 (it is " +
                             std::to_string(cols_) + " x " + std::to_string(rows_) +
                             "). Keys do nothing until then.";
  std::string out = Code("sgr0") + Code("clear");
  // Word-wrapped to the width there is, as far as the rows go.
  const std::string cup = Code("cup");
  std::size_t start = 0;
  for (int row = 0; row < rows_ && start < notice.size(); ++row) {
    std::size_t end = start + static_cast<std::size_t>(cols_);
    if (end < notice.size()) {
      const std::size_t blank = notice.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    } else {
      end = notice.size();
    }
    if (const char* move = tiparm(cup.c_str(), row, 0); move != nullptr) out += move;
    out.append(notice, start, end - start);
    start = notice.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  out += Code("civis");
  Send(out);
  noticeShown_ = true;
  frame_->Forget();
}

void TerminalBackend::Resize() {
  ReadSize();
  Repaint();
}

// Everything again, from the cells: the next frame resets the attributes (another program may
// have left a colour on, which would fill every cleared cell), clears the terminal and sends the
// cursor's visibility, which another program may have changed.
void TerminalBackend::Repaint() {
  frame_->Forget();
  if (open_) Draw();
}

void TerminalBackend::Bell() {
  if (!open_) return;
  const std::string ring = Code("bel");
  Send(ring.empty() ? "\a" : ring);
}

void TerminalBackend::Close() {
  if (!open_) return;
  open_ = false;
  // The shell's prompt comes back on the last row, in its own colours, with the cursor shown.
  std::string out;
  if (const char* move = tiparm(Code("cup").c_str(), std::max(rows_ - 1, 0), 0); move != nullptr)
    out += move;
  out += Code("sgr0") + Code("cnorm") + Code("rmcup") + kPasteMarksOff;
  Send(out);
  if (haveShellModes_) tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
}

void TerminalBackend::Resume() {
  if (open_) return;
  open_ = true;
  haveShellModes_ = tcgetattr(STDIN_FILENO, &shellModes_) == 0;
  TakeTerminal();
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

bool TerminalBackend::TooSmall() const { return rows_ < kScreenRows || cols_ < kScreenCols; }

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
