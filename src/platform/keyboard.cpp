#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/screen.h"

namespace platform {
namespace {

// How long a paste may fall silent before its end is taken as lost.
constexpr int kPasteLullMs = 500;

struct QueuedKey {
  char byte;
  bool pasted; // came between the marks of a paste
};

struct KeyQueue {
  std::deque<QueuedKey> keys;
  bool pasting = false;    // a paste's first mark came, its last not yet
  bool lastPasted = false; // the key ReadKey gave last came in a paste
  bool holding = false;    // a PasteHeldBack lives: pasted keys go to held
  std::deque<QueuedKey> held;
};

void Append(KeyQueue& q, QueuedKey key) {
  (q.holding && key.pasted ? q.held : q.keys).push_back(key);
}

KeyQueue& Queue() {
  static KeyQueue queue;
  return queue;
}

} // namespace

void PushKeyBytes(std::string_view bytes) {
  KeyQueue& q = Queue();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0 && i + 1 < bytes.size()) {
      const auto code = static_cast<std::uint8_t>(bytes[++i]);
      if (code == scan::PasteBegin || code == scan::PasteEnd) {
        q.pasting = code == scan::PasteBegin;
        continue;
      }
      Append(q, {0, q.pasting});
      Append(q, {static_cast<char>(code), q.pasting});
    } else {
      Append(q, {bytes[i], q.pasting});
    }
  }
}

void PushExtendedKey(std::uint8_t scanCode) {
  PushKeyBytes(std::string{'\0', static_cast<char>(scanCode)});
}

bool KeyQueueEmpty() { return Queue().keys.empty(); }

bool PasteUnderway() {
  KeyQueue& q = Queue();
  if (!q.keys.empty()) return q.keys.front().pasted;
  if (!q.pasting) return false;
  if (!CurrentBackend().WaitInput(kPasteLullMs)) q.pasting = false;
  return !q.keys.empty() ? q.keys.front().pasted : q.pasting;
}

bool LastKeyPasted() { return Queue().lastPasted; }

void UnreadKey(char key) { Queue().keys.push_front({key, Queue().lastPasted}); }

bool KeyPressed() {
  if (!KeyQueueEmpty()) return true;
  return CurrentBackend().WaitInput(0);
}

bool WaitForKey(int timeoutMs) {
  if (!KeyQueueEmpty()) return true;
  Flush();
  return CurrentBackend().WaitInput(timeoutMs);
}

char ReadKey() {
  KeyQueue& q = Queue();
  while (q.keys.empty())
    WaitForKey(-1);
  const QueuedKey key = q.keys.front();
  q.keys.pop_front();
  q.lastPasted = key.pasted;
  return key.byte;
}

char ReadWholeKey() {
  // A paste answers no "press any key": the wait takes the user's own key, then the paste goes
  // on where it was.
  const PasteHeldBack paste;
  const char key = ReadKey();
  if (key == 0) ReadKey();
  return key;
}

PasteHeldBack::PasteHeldBack() : holds_(!Queue().holding) {
  if (!holds_) return;
  KeyQueue& q = Queue();
  q.holding = true;
  std::deque<QueuedKey> typed;
  for (const QueuedKey& key : q.keys)
    (key.pasted ? q.held : typed).push_back(key);
  q.keys = std::move(typed);
}

// The paste goes back in front: its keys came before any the user typed while it was held.
PasteHeldBack::~PasteHeldBack() {
  if (!holds_) return;
  KeyQueue& q = Queue();
  q.holding = false;
  q.keys.insert(q.keys.begin(), q.held.begin(), q.held.end());
  q.held.clear();
}

void DiscardKeys() {
  KeyQueue& q = Queue();
  while (KeyPressed()) {
    if (!q.keys.empty() && q.keys.front().pasted) return;
    ReadKey();
  }
}

} // namespace platform
