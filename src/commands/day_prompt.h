// The day page command prompt: reads one command and sorts it.
#pragma once

#include <string>

#include "state/day_prompt_state.h"

namespace commands {

void DayPrompt(std::string& CommandWord);
void ShowCommandError();
void ParseEditArguments(const std::string& command, int& first, int& second);

} // namespace commands
