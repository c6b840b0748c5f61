#include "console/key_reader.h"

#include <algorithm>
#include <array>

#include "console/cursor.h"
#include "console/screen_context.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"

namespace console {
namespace {

namespace scan = platform::scan;
constexpr int kClockCol = 71;
constexpr std::size_t kClockWidth = 9; // "12:30  PM"

constexpr std::array<std::uint8_t, 7> kJumpKeys = {
    scan::F5, scan::Home, scan::PgUp, scan::End, scan::PgDn, scan::CtrlPgDn, scan::CtrlPgUp};

bool IsJumpKey(std::uint8_t scanCode) {
  return std::find(kJumpKeys.begin(), kJumpKeys.end(), scanCode) != kJumpKeys.end();
}

// Draws the clock at the top right unless it already shows the current time. Padded to its
// widest form so that "1:00  PM" does not leave the last letter of "12:59  PM" behind.
void DrawClock() {
  std::string text = FormatClock();
  text.resize(kClockWidth, ' ');
  const ScreenContext saved = SaveContext();
  platform::TextColor(colours::state.TextColour);
  platform::TextBackground(colours::state.BookBackground);
  const std::uint8_t attr = platform::TextAttr;
  bool shown = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = platform::ReadCell(kClockCol + static_cast<int>(i), 1);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) shown = false;
  }
  if (!shown) {
    platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
    platform::GotoXY(kClockCol, 1);
    platform::WriteLn(text);
  }
  RestoreContext(saved);
}

// Waits for a key while the clock runs. The wait sleeps until the minute changes, so an idle
// program uses no processor time.
void WaitShowingClock() {
  while (!platform::KeyPressed()) {
    SetCursor(false);
    DrawClock();
    const platform::DateTime now = platform::Now();
    const int untilNextMinute = (60 - now.second) * 1000 - now.hundredths * 10;
    platform::WaitForKey(std::max(untilNextMinute, 10));
  }
}

char NextKey(std::uint8_t mode) {
  if (mode != KeyModeEditor) WaitShowingClock();
  return platform::ReadKey();
}

// The printer-not-ready box; returns the key that closed it.
char PrinterFaultBox() {
  static constexpr std::array<const char*, 4> kLines = {"PRINTER NOT READY", "print aborted!   ",
                                                        "press any key    ", "to continue      "};
  const ScreenContext saved = SaveContext();
  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  platform::TextBackground(colours::state.BookBackground);
  platform::GotoXY(63, 8);
  platform::Write("        ");
  platform::TextColor(15);
  platform::TextBackground(4);
  for (int i = 0; i < 4; ++i) {
    platform::GotoXY(63, 14 + i);
    platform::Write(kLines[i]);
  }
  // What the user can do about it, where more is known, under the box and ending with its edge.
  const std::string reason = platform::PrinterNotReadyReason();
  const int reasonColumn = platform::kScreenCols - static_cast<int>(reason.size());
  if (!reason.empty()) {
    platform::GotoXY(reasonColumn, 18);
    platform::Write(reason);
  }
  platform::TextBackground(colours::state.BookBackground);
  // The box waits without the clock; it runs again once the box is gone.
  const char key = platform::ReadKey();
  for (int i = 0; i < 4; ++i) {
    platform::GotoXY(63, 14 + i);
    platform::Write(std::string(17, ' '));
  }
  if (!reason.empty()) {
    platform::GotoXY(reasonColumn, 18);
    platform::Write(std::string(reason.size(), ' '));
  }
  RestoreContext(saved);
  return key;
}

HotKeyScreens& Installed() {
  static HotKeyScreens screens;
  return screens;
}

} // namespace

char GetKey(std::uint8_t mode) {
  char key;
  if (mode == KeyModePrinterFault) {
    key = PrinterFaultBox();
    mode = KeyModeNormal;
  } else {
    key = NextKey(mode);
  }
  for (;;) {
    if (key != 0) return key;
    const auto scanCode = static_cast<std::uint8_t>(platform::ReadKey());
    state.LastScanCode = scanCode;

    const HotKeyScreens& screens = Installed();
    if (scanCode == scan::F1 && state.FileReaderActive && screens.fileReadHelp != nullptr) {
      screens.fileReadHelp();
      if (mode == KeyModeEditor) SetCursor(true);
      key = NextKey(mode);
      continue;
    }
    const bool jumpKey = state.SearchRunning && IsJumpKey(scanCode);
    if ((scanCode != scan::F1 && scanCode != scan::F10 && !jumpKey) || screens.show == nullptr) {
      return 0;
    }

    const ScreenSave saved = SaveWholeScreen();
    const HotKeyEnd end = screens.show(scanCode);
    RestoreWholeScreen(saved);
    if (mode == KeyModePending) return 127;
    if (mode == KeyModeEditor) SetCursor(true);
    if (end == HotKeyEnd::Jumped) {
      state.LastScanCode = platform::key::Esc;
      return platform::key::Esc;
    }
    if (end == HotKeyEnd::EndsCall) return 0;
    key = NextKey(mode);
  }
}

void InstallHotKeyScreens(const HotKeyScreens& screens) { Installed() = screens; }

} // namespace console
