// What runs at every end of kal, orderly or not: the terminal comes back first, then the
// notices about the topic index.
#pragma once

#include <string>

namespace shell {

void InstallExitProcedure(); // once; later calls do nothing
void ExitProcedure();
std::string ExitNotice(); // the lines the exit procedure prints, each ended by a line feed

void InstallOutOfMemoryHandler();

} // namespace shell
