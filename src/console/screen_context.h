// Saving and restoring what a drawing routine disturbs: the window, the cursor inside it and
// the text attribute. Used by everything that draws outside the caller's window and returns.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace console {

struct ScreenContext {
  platform::WindowRect window;
  int col = 1, row = 1; // cursor, inside the window
  std::uint8_t attr = 0x07;
  bool cursorShown = true;
};

inline ScreenContext SaveContext() {
  return {platform::CurrentWindow(), platform::WhereX(), platform::WhereY(), platform::TextAttr,
          platform::CursorShown()};
}

inline void RestoreContext(const ScreenContext& saved) {
  const platform::WindowRect& w = saved.window;
  platform::Window(w.x1, w.y1, w.x2, w.y2);
  platform::GotoXY(saved.col, saved.row);
  platform::TextAttr = saved.attr;
}

// A whole-screen copy together with the context, put back in one go.
struct ScreenSave {
  platform::ScreenImage cells;
  ScreenContext context;
};

inline ScreenSave SaveWholeScreen() { return {platform::SaveScreen(), SaveContext()}; }

inline void RestoreWholeScreen(const ScreenSave& saved) {
  platform::RestoreScreen(saved.cells);
  RestoreContext(saved.context);
  platform::ShowCursor(saved.context.cursorShown);
}

} // namespace console
