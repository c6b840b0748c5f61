// The text file viewer. The file is read in blocks of 10,000 bytes, one block in memory at a
// time; every page shown is remembered (block, start, column) so PgUp can go back to it.
#include "clip/text_file_viewer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "clip/leave_page.h"
#include "clip/text_layout.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/screen_context.h"
#include "console/text_routines.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text_file.h"
#include "state/clip_state.h"
#include "state/console_state.h"

namespace clip {
namespace {

namespace scan = platform::scan;
using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;

constexpr std::int64_t kBlockSize = 10000;
constexpr std::int64_t kLetterTail = 3; // the longest rest of a UTF-8 letter
constexpr std::size_t kPageTableSize = 1500;
constexpr int kTextTop = 4; // screen row of text row 1
constexpr int kBarWidth = 49;
constexpr int kLastBarColumn = kTextCols - kBarWidth + 1;
constexpr std::uint8_t kTextAttr = 15, kBarAttr = 112;
constexpr int kYellow = 14, kWhite = 15, kRed = 4;
constexpr int kFreeLinesColumn = 61;

struct PageEntry {
  std::int64_t block = 1; // 1-based
  LayoutStart start;
};

void WriteFreeLines() {
  TextColor(kYellow);
  Write(std::to_string(kMaxFileClip - state.FileClipCount));
}

void DrawHeader() {
  GotoXY(1, 1);
  TextColor(kYellow);
  Write("TEXT IMPORT <esc>= exit   <PgUp> <PgDn> \x18\x19\x1A\x1B");
  GotoXY(47, 1);
  Write("  Free lines: ");
  WriteFreeLines();
  TextColor(kWhite);
  Write("   <ENTER> to clip line");
}

// A message on red in the text area, then a key.
void ShowStop(int column, int row, std::initializer_list<const char*> lines) {
  platform::Window(1, kTextTop, kTextCols, platform::kScreenRows);
  TextBackground(0);
  platform::ClrScr();
  TextColor(kWhite);
  TextBackground(kRed);
  for (const char* line : lines) {
    GotoXY(column, row++);
    Write(line);
  }
  console::GetKey(console::KeyModeNormal);
  TextBackground(0);
}

void ShowCantAccess() {
  ShowStop(10, 10,
           {"Can't access this file "
            " Press any key to exit"});
}

void PaintBar(int row, int column) {
  platform::PaintAttr(1, row + kTextTop - 1, kTextCols, kTextAttr);
  platform::PaintAttr(column, row + kTextTop - 1, kBarWidth, kBarAttr);
}

void DrawPage(const PageLayout& layout) {
  for (int r = 1; r <= kTextRows; ++r) {
    const std::string& text = layout.rows[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= kTextCols; ++c) {
      platform::PutCell(
          c, r + kTextTop - 1,
          {static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - 1)]), kTextAttr});
    }
  }
}

enum class Clip { Added, Blank, Full };

// The 49 characters under the bar and a blank become the next file clipboard line.
Clip ClipBarLine(int row, int column) {
  if (state.FileClipCount >= kMaxFileClip) return Clip::Full;
  const std::string line = platform::ReadText(column, row + kTextTop - 1, kBarWidth) + " ";
  if (console::IsBlank(line)) return Clip::Blank;
  state.FileClip[static_cast<std::size_t>(++state.FileClipCount)] = line;
  platform::Bell();
  const console::ScreenContext saved = console::SaveContext();
  platform::Window(1, 1, kTextCols, platform::kScreenRows);
  GotoXY(kFreeLinesColumn, 3);
  TextBackground(0);
  WriteFreeLines();
  Write(" ");
  console::RestoreContext(saved);
  return Clip::Added;
}

class Viewer {
public:
  explicit Viewer(platform::ViewedFile& file) : file_(file) {}

  void Run() {
    pages_.push_back({});
    for (;;) {
      const PageEntry entry = pages_[page_ - 1];
      if (entry.block != loaded_ && !LoadBlock(entry.block)) return;
      const PageLayout layout = LayOutPage(buffer_, blockLength_, entry.start);
      if (!ShowPage(layout)) return;
    }
  }

private:
  bool LastBlock() const { return loaded_ * kBlockSize >= file_.Size(); }

  // Reads block n and the first bytes of the next, which complete a UTF-8 letter cut by the
  // block's end. A read error, or a file that became shorter than when it was opened, ends the
  // viewer with a message, never as a silent end of the file.
  bool LoadBlock(std::int64_t n) {
    const std::int64_t offset = (n - 1) * kBlockSize;
    const std::int64_t left = file_.Size() - offset;
    const auto length = static_cast<std::size_t>(std::min(kBlockSize, left));
    const auto wanted = static_cast<std::size_t>(std::min(kBlockSize + kLetterTail, left));
    buffer_.assign(wanted, '\0');
    std::size_t got = 0;
    const int code = file_.ReadAt(offset, buffer_.data(), wanted, got);
    if (code != platform::io::Ok || got < length) {
      ShowCantAccess();
      return false;
    }
    buffer_.resize(got);
    blockLength_ = length;
    loaded_ = n;
    return true;
  }

  // Shows a page and reads keys until the page changes (true) or the viewer ends (false).
  bool ShowPage(const PageLayout& layout) {
    DrawPage(layout);
    int barRow = 1, barColumn = 1;
    PaintBar(barRow, barColumn);
    for (;;) {
      char key = console::GetKey(console::KeyModeNormal);
      if (key == platform::key::Esc) return false;
      if (key == platform::key::Enter) {
        if (ClipBarLine(barRow, barColumn) == Clip::Full) {
          ShowStop(40, 8, {"BUFFER FULL          ", "press any key to exit"});
          return false;
        }
        continue;
      }
      if (key != 0) continue;
      switch (console::state.LastScanCode) {
      case scan::Left:
        if (barColumn > 1) PaintBar(barRow, --barColumn);
        break;
      case scan::Right:
        if (barColumn < kLastBarColumn) PaintBar(barRow, ++barColumn);
        break;
      case scan::Up:
        if (barRow > 1) {
          platform::PaintAttr(1, barRow + kTextTop - 1, kTextCols, kTextAttr);
          PaintBar(--barRow, barColumn);
        }
        break;
      case scan::Down:
        if (barRow < kTextRows) {
          platform::PaintAttr(1, barRow + kTextTop - 1, kTextCols, kTextAttr);
          PaintBar(++barRow, barColumn);
        }
        break;
      case scan::PgUp:
        if (page_ > 1) {
          --page_;
          return true;
        }
        break;
      case scan::PgDn:
        if (NextPage(layout)) return true;
        break;
      default:
        break;
      }
    }
  }

  // The page after the current one goes into the page table; false at the end of the file and
  // on the table's last entry.
  bool NextPage(const PageLayout& layout) {
    if (layout.usedUp && LastBlock()) return false;
    if (page_ >= kPageTableSize) return false;
    const PageEntry& current = pages_[page_ - 1];
    PageEntry next{current.block, layout.next};
    if (layout.usedUp) {
      next.block = current.block + 1;
      next.start.position = layout.next.position - blockLength_;
    }
    pages_.resize(page_);
    pages_.push_back(next);
    ++page_;
    return true;
  }

  platform::ViewedFile& file_;
  std::string buffer_;          // the block and the few bytes after it
  std::size_t blockLength_ = 0; // the block's own bytes
  std::int64_t loaded_ = 0;
  std::vector<PageEntry> pages_;
  std::size_t page_ = 1;
};

} // namespace

void TextFileViewer() {
  const console::ScreenContext caller = console::SaveContext();
  platform::Window(1, 3, kTextCols, platform::kScreenRows);
  TextBackground(0);
  platform::ClrScr();
  state.FileClipCount = 0;
  state.FileClip.fill(std::string());
  DrawHeader();

  platform::Window(1, kTextTop, kTextCols, platform::kScreenRows);
  TextColor(kWhite);
  TextBackground(0);
  platform::ClrScr();
  GotoXY(15, 5);
  Write("\"CLIPBOARD F7 GET-FILE-PAGE\"");
  GotoXY(15, 10);
  Write("TEXT FILE PATHNAME TO DISPLAY: ");
  std::string name;
  console::PromptLine(name, 255, console::state.InsertMode);
  TextColor(kWhite);
  TextBackground(0);
  platform::ClrScr();
  if (console::state.CommandFromKey) {
    LeavePageFor(name);
    name.clear();
  }
  console::TrimBlanks(name);

  if (!name.empty()) {
    for (int row = 3; row <= platform::kScreenRows; ++row)
      platform::PaintAttr(1, row, kTextCols, kTextAttr);
    platform::ViewedFile file;
    if (file.Open(platform::ExpandHome(platform::Utf8OfCp437(name))) != platform::io::Ok) {
      ShowCantAccess();
    } else if (file.Size() > 0) {
      Viewer viewer(file);
      viewer.Run();
    }
  }

  const platform::WindowRect& w = caller.window;
  platform::Window(w.x1, w.y1, w.x2, w.y2);
  platform::TextAttr = caller.attr;
  platform::ClrScr();
}

} // namespace clip
