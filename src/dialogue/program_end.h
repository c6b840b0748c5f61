// Every deliberate end of kal goes through EndProgram, so the exit procedure (installed with
// atexit) restores the terminal and shows its notices whatever the way out.
#pragma once

#include <functional>

namespace dialogue {

[[noreturn]] void EndProgram(int exitCode);

// Tests stand in for the end of the process; the hook must not return (it throws).
void SetProgramEndHook(std::function<void(int)> hook);

} // namespace dialogue
