// What the day page command prompt learnt from the last command it read.
#pragma once

#include <cstdint>

namespace commands {

struct DayPromptState {
  std::uint8_t EditCode = 0; // 0 none, 1..8 the edit command
  bool CommandError = false; // the command was refused
};
inline DayPromptState dayPrompt;

} // namespace commands
