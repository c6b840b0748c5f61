// The real terminal: starts the ncursesw backend and makes sure the terminal is restored on
// every way out (normal end, exit, SIGTERM, SIGHUP, a crash signal).
#pragma once

#include <functional>

namespace platform {

// Installs the terminal backend. Returns false (with one line on stderr), before anything is
// sent to the terminal, when stdin/stdout is not a terminal or the terminal cannot move the
// cursor (TERM=dumb).
bool StartTerminal();
void StopTerminal();       // restores the terminal; safe to call twice
bool TerminalHasColours(); // false on a terminal without colours or with NO_COLOR set

// Run from the key wait (never from the signal handler) when SIGTERM, SIGHUP, SIGINT or SIGQUIT
// arrived, or the terminal went away: the program's orderly shutdown. When it returns, or none is
// set, the terminal is restored and the program exits 0.
void SetTerminateHandler(std::function<void()> handler);

// For work that reads no key (VSK writing a year): the number of the SIGTERM, SIGHUP, SIGINT or
// SIGQUIT that asked the program to end since the last call, or 0; the request is taken, so no key
// wait acts on it afterwards.
int TakeStopSignal();
// Catches those signals as requests to end without starting a terminal (VSK's batch mode);
// TakeStopSignal tells of them.
void CatchStopSignals();

} // namespace platform
