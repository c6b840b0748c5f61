// Book printing's program-wide flag.
#pragma once

namespace print {

struct PrintState {
  bool PrintOk = false; // printing may go on: cleared by a printer failure, Esc or a refusal
};
inline PrintState state;

} // namespace print
