#include "console/yes_no.h"

#include "console/key_reader.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"

namespace console {

bool AskYesNo(YesNoKeys keys) {
  for (;;) {
    if (platform::PasteUnderway()) return false;
    char key = keys == YesNoKeys::Clock ? GetKey(KeyModeNormal) : platform::ReadKey();
    if (platform::LastKeyPasted()) {
      // The paste began while the question waited: its first key is text, not the answer.
      platform::UnreadKey(key);
      return false;
    }
    if (key == 0 && keys == YesNoKeys::Plain) platform::ReadKey(); // the scan code
    // F1's help has been shown and closed: the question is on the screen again, nothing amiss.
    if (key == 0 && keys == YesNoKeys::Clock && state.LastScanCode == platform::scan::F1) continue;
    switch (key) {
    case 'y':
    case 'Y':
      return true;
    case 'n':
    case 'N':
    case platform::key::Esc:
    case platform::key::Enter:
      return false;
    default:
      platform::Bell();
    }
  }
}

} // namespace console
