#include "console/edit_engine.h"

#include <algorithm>

#include "console/cursor.h"
#include "console/key_reader.h"
#include "console/screen_context.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"

namespace console {
namespace {

namespace scan = platform::scan;
constexpr int kMaxText = 255;
constexpr char kCtrlA = 1, kCtrlE = 5;

// Digits and everything from "A" to "z" (the six signs between "Z" and "a" included).
bool IsWordChar(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'z'); }

void DrawVskIndicator(bool insertMode) {
  const ScreenContext saved = SaveContext();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  platform::Write("INSERT ");
  platform::WriteLn(insertMode ? "ON " : "OFF");
  RestoreContext(saved);
}

// One field being edited. Positions are 1-based; buf[0] is unused so that buf[p] is position p.
struct Field {
  EditForm form;
  std::string buf = std::string(kMaxText + 1, ' ');
  int maxLength = 1;
  int pos = 1;
  int len = 0;        // content length
  int lengthByte = 0; // length the result carries: the given text's until the first edit
  int width = 1, height = 1;
  int startCol = 1, startRow = 1; // where position 1 is shown; startRow moves up on a scroll

  // Position of the last character that is not a blank; 0 in a blank field.
  int TextEnd() const {
    int end = len;
    while (end > 0 && buf[end] == ' ')
      --end;
    return end;
  }

  int ColOf(int p) const { return (startCol + p - 2) % width + 1; }
  int RowOf(int p) const { return startRow + (startCol + p - 2) / width; }

  void DrawAt(int p, char ch) const {
    const int row = RowOf(p);
    if (row < 1 || row > height) return;
    const platform::WindowRect w = platform::CurrentWindow();
    // Cells are put directly: a write in the window's bottom right corner would scroll it.
    platform::PutCell(w.x1 + ColOf(p) - 1, w.y1 + row - 1,
                      {static_cast<std::uint8_t>(ch), platform::TextAttr});
  }
  void Draw(int from, int to) const {
    for (int p = from; p <= to; ++p)
      DrawAt(p, buf[p]);
  }
  void PlaceCursor() const {
    const int row = RowOf(pos);
    if (row >= 1 && row <= height) platform::GotoXY(ColOf(pos), row);
  }

  // Scrolls the window so that the cursor stays inside it and, as far as the cursor allows,
  // the end of the text is shown too.
  void Reveal() {
    bool scrolled = false;
    if (height > 1) {
      const int last = std::max(len, pos);
      while (RowOf(pos) > height || (RowOf(last) > height && RowOf(pos) > 1)) {
        platform::GotoXY(1, height);
        platform::WriteLn();
        --startRow;
        scrolled = true;
      }
    }
    if (scrolled) Draw(1, len);
    PlaceCursor();
  }

  // Blanks the shown text and starts an empty field.
  void Erase() {
    for (int p = 1; p <= std::max(len, lengthByte); ++p)
      DrawAt(p, ' ');
    std::fill(buf.begin(), buf.end(), ' ');
    pos = 1;
    len = 0;
    lengthByte = 0;
    PlaceCursor();
  }

  void DrawIndicator(bool insertMode) const {
    if (form == EditForm::Vsk) {
      DrawVskIndicator(insertMode);
    } else {
      DrawInsertIndicator(insertMode);
    }
  }

  void WordRight() {
    int lastNonBlank = 0;
    for (int i = pos; i <= len; ++i) {
      if (i < len && !IsWordChar(buf[i]) && IsWordChar(buf[i + 1])) {
        pos = i + 1;
        return;
      }
      if (buf[i] != ' ') lastNonBlank = i;
    }
    if (lastNonBlank > 0 && lastNonBlank < len) {
      pos = lastNonBlank + 1;
    } else if (len < maxLength) {
      pos = len + 1;
    }
  }

  void WordLeft() {
    bool tailBlank = true;
    for (int i = pos == 1 ? 1 : pos - 1; i <= len; ++i)
      if (buf[i] != ' ') tailBlank = false;
    for (int i = pos - 1; i >= 1; --i) {
      if (!tailBlank && i > 1 && !IsWordChar(buf[i - 1]) && IsWordChar(buf[i])) {
        pos = i;
        return;
      }
      if (tailBlank && buf[i] != ' ') {
        pos = i + 1;
        return;
      }
    }
    pos = 1;
  }

  void Backspace() {
    if (pos < 2) return;
    const int target = pos == len ? pos : pos - 1;
    buf[target] = ' ';
    DrawAt(target, ' ');
    if (pos >= len) {
      --len;
      lengthByte = len;
    }
    --pos;
    PlaceCursor();
  }

  void Delete() {
    if (pos > len || len == 0) return;
    buf.erase(pos, 1);
    buf.push_back(' ');
    --len;
    lengthByte = len;
    Draw(pos, len);
    DrawAt(len + 1, ' ');
    PlaceCursor();
  }

  void Type(char ch, bool insertMode) {
    const int p0 = pos;
    if (insertMode) {
      buf.erase(maxLength, 1); // the last place of a full field is lost
      buf.insert(pos, 1, ch);
      if (pos < maxLength) ++pos;
      if (len < maxLength) ++len;
      Draw(p0, len);
    } else {
      buf[pos] = ch;
      DrawAt(pos, ch);
      if (pos > len) ++len;
      if (pos < maxLength) ++pos;
    }
    lengthByte = len;
    Reveal();
  }

  // Leaves the cursor at column 1 of the row below the field.
  void Finish() const {
    const int shown = std::max(len, lengthByte);
    const int rows = std::max(0, (shown + startCol - 2) / width);
    const int target = startRow + rows + 1;
    int row = std::max(1, startRow);
    platform::GotoXY(1, row);
    for (; row < target; ++row)
      platform::WriteLn();
    SetCursor(false);
  }
};

int (*gIndicatorBackground)() = nullptr; // see InstallIndicatorBackground

} // namespace

void InstallIndicatorBackground(int (*background)()) { gIndicatorBackground = background; }

void DrawInsertIndicator(bool insertMode) {
  const ScreenContext saved = SaveContext();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  platform::GotoXY(74, 2);
  platform::TextColor(15);
  if (gIndicatorBackground != nullptr) {
    platform::TextBackground(gIndicatorBackground());
  } else if (platform::Monochrome()) {
    platform::TextBackground(0);
  }
  platform::Write("i ");
  platform::WriteLn(insertMode ? "on " : "off");
  RestoreContext(saved);
}

void RunLineEditor(EditForm form, EditKeySource& readKey, std::string& text, int length,
                   int maxLength, bool& insertMode, std::string_view bookName,
                   NavCommandSource* navCommand) {
  Field f{form};
  const bool kalForm = form != EditForm::Vsk;
  if (kalForm) state.CommandFromKey = false;
  f.maxLength = std::clamp(maxLength, 1, kMaxText);
  f.width = platform::WindowWidth();
  f.height = platform::WindowHeight();
  if (form == EditForm::Edit) {
    f.lengthByte = std::min<int>(static_cast<int>(text.size()), kMaxText);
    std::copy_n(text.begin(), f.lengthByte, f.buf.begin() + 1);
    f.len = std::clamp(length, 0, f.maxLength);
  }
  f.DrawIndicator(insertMode);
  f.startCol = platform::WhereX();
  f.startRow = platform::WhereY();
  SetCursor(true);

  for (;;) {
    if (kalForm && state.JumpPending) {
      // A command given during a search: every open prompt gives way at once.
      f.len = f.lengthByte = 0;
      break;
    }
    const EditKey k = readKey();
    const char ch = k.key;
    if (ch == 0) {
      switch (k.scanCode) {
      case scan::Left:
        if (f.pos >= 2) --f.pos;
        f.PlaceCursor();
        break;
      case scan::Right:
        if (f.pos <= f.len && f.pos < f.maxLength) {
          state.ReplaceOnType = false;
          ++f.pos;
          f.Reveal();
        }
        break;
      case scan::Up:
        if (f.pos - f.width >= 1) f.pos -= f.width;
        f.PlaceCursor();
        break;
      case scan::Down:
        if (f.len + (f.len < f.maxLength ? 1 : 0) >= f.width + f.pos) {
          state.ReplaceOnType = false;
          f.pos += f.width;
          if (f.pos > f.len) {
            std::fill(f.buf.begin() + f.len + 1, f.buf.begin() + f.pos, ' ');
            f.len = f.pos - 1;
          }
          f.Reveal();
        }
        break;
      case scan::CtrlRight:
        state.ReplaceOnType = false;
        f.WordRight();
        f.Reveal();
        break;
      case scan::CtrlLeft:
        f.WordLeft();
        f.PlaceCursor();
        break;
      case scan::Ins:
        insertMode = !insertMode;
        f.DrawIndicator(insertMode);
        break;
      case scan::Del:
        state.ReplaceOnType = false;
        f.Delete();
        break;
      case scan::Home:
      case scan::End:
      case scan::CtrlPgDn:
      case scan::CtrlPgUp:
        if (kalForm && state.NavKeysAsCommands && navCommand != nullptr) {
          char key = 0;
          navCommand(k.scanCode, key, text);
          SetCursor(false);
          return;
        }
        break;
      case scan::PgUp:
      case scan::PgDn:
        if (kalForm && state.NavKeysAsCommands) {
          state.CommandFromKey = true;
          text = k.scanCode == scan::PgUp ? "-1" : "+1";
          SetCursor(false);
          return;
        }
        break;
      default:
        break;
      }
      continue;
    }
    if (ch == platform::key::Enter) {
      if (form == EditForm::Prompt && f.len == 0 && state.EnterGivesBookName) {
        f.len = f.lengthByte = std::min<int>(static_cast<int>(bookName.size()), kMaxText);
        std::copy_n(bookName.begin(), f.len, f.buf.begin() + 1);
      }
      break;
    }
    if (ch == platform::key::Esc) {
      if (f.len > 0) {
        state.ReplaceOnType = false;
        f.Erase();
        continue;
      }
      if (form == EditForm::Vsk) continue;
      if (form == EditForm::Prompt && state.EscGivesMenuBar) {
        text = "menubar";
        SetCursor(false);
        return;
      }
      f.lengthByte = 0;
      break;
    }
    if (ch == platform::key::Backspace) {
      f.Backspace();
      continue;
    }
    // The shell's habit: Ctrl-A to the start of the field, Ctrl-E past the end of its text.
    // The blanks that fill an entry to its width are no text: Ctrl-E stops after the last
    // character, where the user goes on typing. As with Left and Right, only the move to the
    // right keeps the proposed text for editing.
    if (ch == kCtrlA) {
      f.pos = 1;
      f.Reveal();
      continue;
    }
    if (ch == kCtrlE) {
      state.ReplaceOnType = false;
      f.pos = std::min(f.TextEnd() + 1, f.maxLength);
      f.Reveal();
      continue;
    }
    // The code page's letters above 127 (a typed "é" arrives as 130) are text too.
    const auto code = static_cast<unsigned char>(ch);
    if ((code >= 32 && code <= 126) || code >= 128) {
      if (form == EditForm::Edit && state.ReplaceOnType) f.Erase();
      state.ReplaceOnType = false;
      f.Type(ch, insertMode);
    }
  }

  f.Finish();
  const int resultLength = form == EditForm::Edit ? f.lengthByte : f.len;
  text.assign(f.buf, 1, resultLength);
}

} // namespace console
