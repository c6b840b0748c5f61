// A navigation key given inside the clipboard ends it: the day page is left for that command.
#pragma once

#include <string>

#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace clip {

inline void LeavePageFor(const std::string& command) {
  commands::nav.PendingCommand = command;
  commands::nav.GoToCommand = true;
  shell::flags.LeaveDayPage = true;
}

} // namespace clip
