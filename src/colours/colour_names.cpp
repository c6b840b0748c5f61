#include "colours/colour_names.h"

namespace colours {

int ColourNameIndex(int code) {
  // The two lists share no code, so one lookup serves both.
  for (int i = 0; i < 6; ++i) {
    if (names.BackgroundCode[i] == code || names.ForegroundCode[i] == code) return i + 1;
  }
  return 0;
}

} // namespace colours
