// Test program: runs on the real terminal and shows the DOS key codes of every key pressed,
// a clock that changes once a minute, and a few CP437 glyphs and colours. "Q" ends it with exit
// code 7; "C" hides or shows the cursor. With --terminate-code N, SIGTERM/SIGHUP run a handler that
// exits with N.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal.h"

using namespace platform;

namespace {

const char* ScanName(int code) {
  struct Name {
    int code;
    const char* name;
  };
  static const Name kNames[] = {
      {scan::ShiftTab, "Shift-Tab"},
      {scan::F1, "F1"},
      {scan::F2, "F2"},
      {scan::F3, "F3"},
      {scan::F4, "F4"},
      {scan::F5, "F5"},
      {scan::F6, "F6"},
      {scan::F7, "F7"},
      {scan::F8, "F8"},
      {scan::F9, "F9"},
      {scan::F10, "F10"},
      {scan::Home, "Home"},
      {scan::Up, "Up"},
      {scan::PgUp, "PgUp"},
      {scan::Left, "Left"},
      {scan::Right, "Right"},
      {scan::End, "End"},
      {scan::Down, "Down"},
      {scan::PgDn, "PgDn"},
      {scan::Ins, "Ins"},
      {scan::Del, "Del"},
      {scan::CtrlLeft, "Ctrl-Left"},
      {scan::CtrlRight, "Ctrl-Right"},
      {scan::CtrlEnd, "Ctrl-End"},
      {scan::CtrlPgDn, "Ctrl-PgDn"},
      {scan::CtrlHome, "Ctrl-Home"},
      {scan::CtrlPgUp, "Ctrl-PgUp"},
  };
  for (const Name& n : kNames)
    if (n.code == code) return n.name;
  return "?";
}

std::string ClockText() {
  const DateTime now = Now();
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  return text;
}

int MillisToNextMinute() {
  const DateTime now = Now();
  return (59 - now.second) * 1000 + (100 - now.hundredths) * 10;
}

void DrawFrame() {
  TextAttr = 0x07;
  ClrScr();
  GotoXY(1, 1);
  Write("Key probe: each key shows its DOS codes. Q ends.");
  GotoXY(1, 2);
  Write("pid " + std::to_string(getpid()));
  GotoXY(1, 6);
  Write("Glyphs: ");
  Write("\xC9\xCD\xBB \xB0\xB1\xB2\xDB \x18\x19\x1A\x1B \x84\x81\xE1 \x01\x0D");
  GotoXY(1, 7);
  TextColor(14);
  TextBackground(1);
  Write("Yellow on blue");
  TextColor(12 + 128);
  TextBackground(0);
  Write(" blinking red");
  TextAttr = 0x07;
  PutCell(kScreenCols, kScreenRows, Cell{'#', 0x07}); // the bottom-right corner is ours too
}

} // namespace

int main(int argc, char** argv) {
  int terminateCode = -1;
  if (argc == 3 && std::strcmp(argv[1], "--terminate-code") == 0)
    terminateCode = std::atoi(argv[2]);
  if (!StartTerminal()) return 1;
  if (terminateCode >= 0) SetTerminateHandler([terminateCode] { std::exit(terminateCode); });

  DrawFrame();
  int count = 0;
  std::string shownClock;
  for (;;) {
    const std::string clock = ClockText();
    if (clock != shownClock) {
      shownClock = clock;
      GotoXY(75, 1);
      Write(clock);
    }
    if (!WaitForKey(MillisToNextMinute())) continue;
    const char ch = ReadKey();
    std::string line = "Key " + std::to_string(++count) + ": ";
    if (ch == 0) {
      const int code = static_cast<unsigned char>(ReadKey());
      line += "0 " + std::to_string(code) + " " + ScanName(code);
    } else {
      line += std::to_string(static_cast<unsigned char>(ch));
    }
    GotoXY(1, 4);
    ClrEol();
    Write(line);
    if (ch == 'C') ShowCursor(!CursorShown());
    if (ch == 'Q') break;
  }
  StopTerminal();
  return 7;
}
