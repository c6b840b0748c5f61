// The screen and keyboard with no terminal behind them, for tests. Scripted keys are "typed"
// one key at a time, each when the program waits for a key: a poll (KeyPressed) sees only keys
// already typed, so discarding the keyboard buffer never eats the rest of a script.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace platform {

// Thrown by a wait when the script has no key left: the test ran past its input.
struct KeysExhausted {};

class HeadlessBackend : public Backend {
public:
  void Present(const ScreenImage& cells, int cursorCol, int cursorRow, bool cursorVisible) override;
  bool WaitInput(int timeoutMs) override;
  void Bell() override { ++bells; }

  // Appends keys to the script: plain bytes, or an extended key as the pair 0, scan code.
  void Script(std::string_view bytes);
  void ScriptExtended(unsigned char scanCode);
  std::size_t KeysLeft() const { return script_.size(); }

  int bells = 0;
  int presents = 0;
  int waits = 0; // blocking or timed waits made
  int cursorCol = 1, cursorRow = 1;
  bool cursorVisible = true;

private:
  std::deque<std::string> script_; // one key (1 or 2 bytes) per element
};

// Installs a fresh headless backend, clears the screen and the key queue, and returns it.
HeadlessBackend& UseHeadless();

} // namespace platform
