// The backend on a real terminal (ncursesw). Only terminal.cpp creates it; the rest of the
// program sees it through Backend.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/cell_look.h"
#include "platform/key_decoder.h"

namespace platform {

class TerminalBackend : public Backend {
public:
  // Starts curses on stdin/stdout in raw mode; nullptr (and why in error) when it cannot.
  static std::unique_ptr<TerminalBackend> Open(std::string& error);

  void Present(const ScreenImage& cells, int cursorCol, int cursorRow, bool cursorVisible) override;
  bool WaitInput(int timeoutMs) override;
  void Bell() override;

  void Close();  // hands the terminal back (endwin); safe to call twice
  void Resume(); // takes it again after Close and redraws everything
  bool HasColours() const { return depth_ != ColourDepth::None; }

private:
  TerminalBackend() = default;
  void SetUpColours();
  void Draw();
  void DrawNotice(int rows, int cols);
  void Resize();
  void Repaint(); // everything again, from the cells: after a resize and on Ctrl-L
  void ReadTerminal();
  void TakeKeys(const std::string& keys); // decoded keys, the bell and the repaint they ask
  bool TooSmall() const;
  int CellAttributes(std::uint8_t attr, int& pair);
  int PairFor(const CellLook& look);
  int SentColour(int colour) const;

  bool open_ = false;
  ColourDepth depth_ = ColourDepth::None;
  std::map<std::pair<int, int>, int> pairs_; // colours to pair, above 16 colours
  int nextPair_ = 1;
  bool drawnMonochrome_ = false; // the mode drawn_ was drawn in
  bool blink_ = true;            // the terminal can blink text
  ScreenImage cells_{};
  std::optional<ScreenImage> drawn_; // what the terminal shows; none after a resize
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
