// The spine of kal: the main loop, its dispatcher and the orderly shutdown.
#pragma once

namespace shell {

void MainLoop(); // runs turns until QuitRequested, then shuts down (does not return)
void Dispatch(); // one command at the prompt: the parser, then the tool it asked for
[[noreturn]] void Shutdown();
// SIGTERM and SIGHUP: the changed indexes are written without questions, then the end.
[[noreturn]] void TerminateInOrder();

} // namespace shell
