/*
 * Builds the messages for a year held by another kal, and ends the program with code 1 when taking
 * a year's lock meets a lock violation.
 */
#include "dialogue/year_guard.h"

#include "dialogue/program_end.h"
#include "platform/year_lock.h"
#include "state/shell_state.h"

namespace dialogue {

std::string HeldByText(long holderPid) {
  std::string text = "is open in another kal";
  // The process number is shown only when it is positive.
  if (holderPid > 0) text += " (process " + std::to_string(holderPid) + ")";
  return text;
}

std::string YearHeldText(const std::string& dataPath, long holderPid) {
  return "The year in " + dataPath + " " + HeldByText(holderPid);
}

void RefuseYearHeldElsewhere(const std::string& dataPath) {
  long holder = 0;
  if (platform::LockYear(dataPath, holder) != platform::io::LockViolation) return;
  shell::flags.EndReason = YearHeldText(dataPath, holder) + "\n";
  shell::flags.CleanExit = true;
  dialogue::EndProgram(1);
}

} // namespace dialogue
