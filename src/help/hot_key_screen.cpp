// Which screen a hot key opens, chosen by the help context of the screen that waits for it.
#include <cstdint>

#include "console/cursor.h"
#include "console/key_reader.h"
#include "help/hot_key_screens.h"
#include "help/status_screen.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"

namespace help {

namespace scan = platform::scan;

// The order of the tests decides which help appears: clipboard over index, index over search,
// search over directory, and the main help last. Clipboard and index help return KeepWaiting. The
// other F1 screens return EndsCall.
console::HotKeyEnd ShowHotKeyScreen(std::uint8_t scanCode) {
  if (scanCode == scan::F1) {
    // Each F1 screen draws inside a window that starts at row 3 and spans the full width.
    platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
    console::SetCursor(false);
    if (console::state.ClipboardMenuActive) {
      ShowClipboardHelp();
      return console::HotKeyEnd::KeepWaiting;
    }
    if (console::state.IndexUtilityActive) {
      ShowIndexHelp();
      return console::HotKeyEnd::KeepWaiting;
    }
    if (console::state.SearchRunning || console::state.SearchPromptActive) {
      ShowSearchHelp();
    } else if (console::state.DirectoryActive) {
      ShowDirectoryHelp();
    } else {
      ShowMainHelp();
    }
    return console::HotKeyEnd::EndsCall;
  }
  if (scanCode == scan::F10) {
    platform::Window(4, 4, 71, platform::kScreenRows);
    platform::TextColor(colours::state.TextColour);
    platform::TextBackground(colours::state.BookBackground);
    console::SetCursor(false);
    StatusScreen();
    return console::HotKeyEnd::KeepWaiting;
  }
  // Any other scan code goes to the jump command, which reports whether a command was given.
  return RunJumpCommand(scanCode) ? console::HotKeyEnd::Jumped : console::HotKeyEnd::KeepWaiting;
}

// The file read help is passed to the key reader separately from the hot-key dispatcher.
void InstallHotKeyScreens() { console::InstallHotKeyScreens({ShowHotKeyScreen, ShowFileReadHelp}); }

} // namespace help
