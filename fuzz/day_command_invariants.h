// What must hold for any keys typed at the day page prompt: the command sorts into one edit
// code or none, and its numbers are bounded. Shared by the fuzz target and the unit test that
// replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "commands/day_prompt.h"
#include "platform/headless.h"
#include "program_state.h"
#include "state/console_state.h"
#include "state/shell_state.h"

namespace fuzzing {

inline std::string DayCommandInvariantViolation(std::string_view input) {
  testing_support::ResetProgramState();
  console::state.MenuBarMode = false;
  shell::flags.FirstPageLoad = false;
  // The keys as typed, Enter, and a few Enters for any question or screen on the way.
  platform::UseHeadless().Script(std::string(input.substr(0, 200)) + std::string(8, '\r'));
  std::string command;
  try {
    commands::DayPrompt(command);
  } catch (const platform::KeysExhausted&) {
    return "";
  }
  const int code = commands::dayPrompt.EditCode;
  if (code > 8) return "edit code";
  if (code != 0 && commands::dayPrompt.CommandError) return "an edit that is an error";
  if (code == 0) return "";
  int first = -1, second = -1;
  commands::ParseEditArguments(command, first, second);
  if (first < -32768 || first > 32768 || second < -32768 || second > 32768)
    return "number out of bounds";
  if (code == 1 && first != 0 && first != 1) return "add takes only clip";
  return "";
}

} // namespace fuzzing
