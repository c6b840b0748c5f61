// The day page command prompt: reads one command and sorts it.
#pragma once

#include <cstdint>
#include <string>

namespace commands {

struct DayPromptState {
  std::uint8_t EditCode = 0;  // 0 none, 1..8 the edit command
  bool CommandError = false;
};
inline DayPromptState dayPrompt;

void DayPrompt(std::string& CommandWord);
void ShowCommandError();
void ParseEditArguments(const std::string& command, int& first, int& second);

}  // namespace commands
