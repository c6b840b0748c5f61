// The backend on a real terminal, drawn through its terminfo description. Only terminal.cpp creates
// it; the rest of the program sees it through Backend.
#pragma once

#include <termios.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/cell_look.h"
#include "platform/key_decoder.h"
#include "platform/terminal_frame.h"

namespace platform {

class TerminalBackend : public Backend {
public:
  // Takes the terminal on stdin/stdout in raw mode; nullptr (and why in error, before anything
  // is sent) when it cannot.
  static std::unique_ptr<TerminalBackend> Open(std::string& error);

  void Present(const ScreenImage& cells, int cursorCol, int cursorRow, bool cursorVisible) override;
  bool WaitInput(int timeoutMs) override;
  void Bell() override;

  void Close();  // hands the terminal back as the shell had it; safe to call twice
  void Resume(); // takes it again after Close and redraws everything
  bool HasColours() const { return depth_ != ColourDepth::None; }

private:
  TerminalBackend() = default;
  void TakeTerminal();
  void ReadSize();
  ShownCell Shown(const Cell& cell) const;
  void Draw();
  void DrawNotice();
  void Resize();
  void Repaint(); // everything again, from the cells: after a resize and on Ctrl-L
  void ReadTerminal();
  void TakeKeys(const std::string& keys); // decoded keys, the bell and the repaint they ask
  bool TooSmall() const;

  bool open_ = false;
  ColourDepth depth_ = ColourDepth::None;
  bool blink_ = true; // the terminal can blink text
  termios shellModes_{};
  bool haveShellModes_ = false;
  int rows_ = 0, cols_ = 0;
  std::optional<TerminalFrame> frame_;
  ScreenImage cells_{};
  int cursorCol_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
  bool noticeShown_ = false;
  KeyDecoder decoder_;
  timespec lastByte_{}; // when the last key byte came (for the escape delay)
};

// Between the signal handlers of terminal.cpp and the key wait: the handlers set a flag and
// write a byte to a pipe whose read end the wait polls beside the keyboard.
int SignalWakeFd();
bool TakeResizeSignal();
bool TakeTerminateSignal();
// The orderly end after SIGTERM or SIGHUP: the program's terminate handler, else restore and
// exit 0.
[[noreturn]] void TerminateFromSignal();

} // namespace platform
