#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/screen.h"

namespace platform {
namespace {
std::deque<char>& Queue() {
  static std::deque<char> queue;
  return queue;
}
} // namespace

void PushKeyBytes(std::string_view bytes) {
  for (char b : bytes)
    Queue().push_back(b);
}

void PushExtendedKey(std::uint8_t scanCode) {
  Queue().push_back(0);
  Queue().push_back(static_cast<char>(scanCode));
}

bool KeyQueueEmpty() { return Queue().empty(); }

bool KeyPressed() {
  if (!Queue().empty()) return true;
  return CurrentBackend().WaitInput(0);
}

bool WaitForKey(int timeoutMs) {
  if (!Queue().empty()) return true;
  Flush();
  return CurrentBackend().WaitInput(timeoutMs);
}

char ReadKey() {
  while (Queue().empty())
    WaitForKey(-1);
  char ch = Queue().front();
  Queue().pop_front();
  return ch;
}

char ReadWholeKey() {
  const char key = ReadKey();
  if (key == 0) ReadKey();
  return key;
}

void DiscardKeys() {
  while (KeyPressed())
    ReadKey();
}

} // namespace platform
