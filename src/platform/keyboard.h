// The keyboard as DOS programs saw it: KeyPressed and ReadKey. A normal key reads as its
// character; an extended key reads as 0 and then, on the next ReadKey, its scan code.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Scan codes of the extended keys (the byte read after the 0).
namespace scan {
constexpr std::uint8_t ShiftTab = 15;
constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                       F9 = 67, F10 = 68;
constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                       PgDn = 81, Ins = 82, Del = 83;
constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                       CtrlHome = 119, CtrlPgUp = 132;
// Not keys: the marks around pasted text that a backend pushes as the pair 0, code. The queue
// takes them as marks and never hands them out.
constexpr std::uint8_t PasteBegin = 200, PasteEnd = 201;
} // namespace scan

namespace key {
constexpr char Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
}

bool KeyPressed(); // a key is waiting (checks the backend without blocking)
char ReadKey();    // flushes the screen, then waits for a key with no time limit
// One whole key, both bytes of an extended one ("press any key"): the character, or 0. Only a
// key the user types: a paste waiting is held back until it has come (see PasteHeldBack).
char ReadWholeKey();
// Flushes the screen and waits at most timeoutMs for a key; true when one is waiting.
// Never spins: the wait blocks in the backend.
bool WaitForKey(int timeoutMs);
// Empties the keyboard buffer of keys typed ahead. A paste is never thrown away: the discard
// stops at its first key, and the paste and whatever follows it stay to be read.
void DiscardKeys();

// A paste is under way: the next key waiting came in one, or a paste has begun whose end has
// not come (a paste whose end stays away for half a second is taken as over). Questions answer
// themselves with their default rather than take a pasted character as the answer.
bool PasteUnderway();
// The key ReadKey gave last came in a paste.
bool LastKeyPasted();
// Puts the key ReadKey gave last back in front of the queue, as it came.
void UnreadKey(char key);

// While one lives, the pasted keys waiting and the rest of that paste still to come are kept
// aside, and reads see only keys the user types: an error met in the middle of a paste waits
// for the user's own key, and the paste then goes on where it was, no key of it taken.
class PasteHeldBack {
public:
  PasteHeldBack();
  ~PasteHeldBack();
  PasteHeldBack(const PasteHeldBack&) = delete;
  PasteHeldBack& operator=(const PasteHeldBack&) = delete;

private:
  bool holds_; // false inside another hold, which keeps the keys
};

// For backends: append decoded key bytes (an extended key is the pair 0, scan code).
void PushKeyBytes(std::string_view bytes);
void PushExtendedKey(std::uint8_t scanCode);
bool KeyQueueEmpty();

} // namespace platform
