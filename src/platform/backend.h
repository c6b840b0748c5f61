// The seam between the screen/keyboard services and what stands behind them: a real terminal
// (terminal_backend) or the headless backend of the tests.
#pragma once

#include <memory>

#include "platform/screen.h"

namespace platform {

class Backend {
public:
  virtual ~Backend() = default;
  // Draws the cell array and places the cursor (screen position, 1-based).
  virtual void Present(const ScreenImage& cells, int cursorCol, int cursorRow,
                       bool cursorVisible) = 0;
  // Waits at most timeoutMs (negative: no limit) for input and moves every decoded key into the
  // key queue (keyboard.h, PushKeyBytes). Returns true when the queue holds a key afterwards.
  virtual bool WaitInput(int timeoutMs) = 0;
  virtual void Bell() = 0;
};

// The backend in use; a headless one is installed until a terminal is started.
Backend& CurrentBackend();
void SetBackend(std::unique_ptr<Backend> backend);

} // namespace platform
