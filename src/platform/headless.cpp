#include "platform/headless.h"

#include "platform/keyboard.h"

namespace platform {

void HeadlessBackend::Present(const ScreenImage&, int col, int row, bool visible) {
  ++presents;
  cursorCol = col;
  cursorRow = row;
  cursorVisible = visible;
}

bool HeadlessBackend::WaitInput(int timeoutMs) {
  if (!KeyQueueEmpty()) return true;
  if (timeoutMs == 0) return false;
  ++waits;
  // The marks of a paste are no keys: the wait goes on to the first key behind them, or, timed,
  // ends without one where the script ends with a mark.
  bool tookMark = false;
  while (KeyQueueEmpty()) {
    if (script_.empty()) {
      if (tookMark && timeoutMs > 0) return false;
      throw KeysExhausted{};
    }
    PushKeyBytes(script_.front());
    script_.pop_front();
    tookMark = true;
  }
  return true;
}

void HeadlessBackend::Script(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0 && i + 1 < bytes.size()) {
      script_.emplace_back(bytes.substr(i, 2));
      ++i;
    } else {
      script_.emplace_back(1, bytes[i]);
    }
  }
}

void HeadlessBackend::ScriptExtended(unsigned char scanCode) {
  script_.push_back(std::string{'\0', static_cast<char>(scanCode)});
}

HeadlessBackend& UseHeadless() {
  auto backend = std::make_unique<HeadlessBackend>();
  HeadlessBackend& ref = *backend;
  SetBackend(std::move(backend));
  while (!KeyQueueEmpty())
    ReadKey();
  PushExtendedKey(scan::PasteEnd); // no paste left open by the test before
  ResetScreen();
  return ref;
}

} // namespace platform
