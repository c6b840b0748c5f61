// The real terminal: starts the ncursesw backend and makes sure the terminal is restored on
// every way out (normal end, exit, SIGTERM, SIGHUP, a crash signal).
#pragma once

#include <functional>

namespace platform {

// Installs the terminal backend. Returns false (with a message on stderr) when stdin/stdout
// is not a terminal.
bool StartTerminal();
void StopTerminal();  // restores the terminal; safe to call twice
bool TerminalHasColours();  // false on a terminal without colours or with NO_COLOR set

// Run from the key wait (never from the signal handler) when SIGTERM or SIGHUP arrived: the
// program's orderly shutdown. If none is set, the program restores the terminal and exits 0.
void SetTerminateHandler(std::function<void()> handler);

}  // namespace platform
