// The directory listing: the regular files of a typed directory (no subdirectories, no
// dot-files), in byte order of their names so the listing reads the same every time.
#include "clip/directory_listing.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "clip/text_layout.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/screen_context.h"
#include "console/text_routines.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"

namespace clip {
namespace {

using platform::GotoXY;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

constexpr int kYellow = 14, kWhite = 15;
constexpr int kNameColumn = 10;
constexpr int kNamesBetweenPauses = 13;

// Reads keys until one that is no extended key.
char ReadPlainKey() {
  char key = 0;
  while (key == 0)
    key = console::GetKey(console::KeyModeNormal);
  return key;
}

// True when the user pressed Esc while the names went by. A waiting key is read whole, so an
// extended key is passed over without waiting for another.
bool EscWaiting() {
  return platform::KeyPressed() && console::GetKey(console::KeyModeNormal) == platform::key::Esc;
}

// A file name as the screen shows it: its UTF-8 letters of the code page as those letters,
// every other byte as its own glyph.
std::string ScreenName(std::string_view name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t length = 1;
    const int letter = CodePageLetter(name.substr(i), length);
    shown += letter >= 0 ? static_cast<char>(letter) : name[i];
    i += length;
  }
  return shown;
}

// One name per row from column 10; a name too long for the row is cut at its edge.
void ShowName(const std::string& name) {
  GotoXY(kNameColumn, platform::WhereY());
  Write(ScreenName(name).substr(0, platform::kScreenCols - kNameColumn + 1));
  if (platform::WhereX() != 1) WriteLn();
}

// "more...", a key, and the row blanked again for the next name; false on Esc.
bool Pause() {
  TextColor(kYellow);
  WriteLn("more...press space to continue");
  TextColor(kWhite);
  const char key = ReadPlainKey();
  GotoXY(1, platform::WhereY() - 1);
  Write(std::string(37, ' '));
  GotoXY(1, platform::WhereY());
  return key != platform::key::Esc;
}

void List(const std::string& directory) {
  std::vector<std::string> files;
  if (EscWaiting()) return;
  const std::string path = platform::ExpandHome(platform::Utf8OfCp437(directory));
  // The first page is shown before the names after it are sorted: a directory of thousands
  // of files shows its first names at once.
  std::size_t sorted = kNamesBetweenPauses;
  if (platform::ListDirectory(path, files, sorted) != platform::io::Ok) {
    TextColor(kYellow);
    WriteLn("no files found");
    WriteLn("press any key to exit");
    console::GetKey(console::KeyModeNormal);
    return;
  }
  ShowName(files[0]);
  int shown = 2;
  for (std::size_t next = 1;; ++next) {
    if (EscWaiting()) return;
    if (next == files.size()) {
      TextColor(kYellow);
      Write("finished:press any key to exit");
      console::GetKey(console::KeyModeNormal);
      return;
    }
    if (shown > kNamesBetweenPauses) {
      shown = 1;
      if (!Pause()) return;
    }
    if (next == sorted) {
      std::sort(files.begin() + static_cast<std::ptrdiff_t>(next), files.end());
      sorted = files.size();
    }
    ShowName(files[next]);
    ++shown;
  }
}

} // namespace

void DosDirectory() {
  const console::ScreenContext caller = console::SaveContext();
  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  platform::ClrScr();
  TextColor(kYellow);
  GotoXY(35, 4);
  Write("DIRECTORY OF DOS FILES");
  TextColor(kWhite);
  GotoXY(1, 8);
  Write("(<ESC> to exit)");
  GotoXY(1, 10);
  Write("DIRECTORY TO SEARCH: ");
  std::string directory;
  console::PromptLine(directory, 49, console::state.InsertMode);
  console::TrimBlanks(directory);
  if (!directory.empty()) {
    if (directory.back() != '/') directory += '/';
    platform::Window(1, 10, platform::kScreenCols, platform::kScreenRows);
    platform::ClrScr();
    TextColor(kWhite);
    List(directory);
  }
  const platform::WindowRect& w = caller.window;
  platform::Window(w.x1, w.y1, w.x2, w.y2);
  platform::TextAttr = caller.attr;
}

} // namespace clip
