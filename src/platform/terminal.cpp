#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/screen.h"
#include "platform/terminal_backend.h"

namespace platform {
namespace {

volatile sig_atomic_t gResizePending = 0;
volatile sig_atomic_t gTerminatePending = 0;
volatile sig_atomic_t gTerminalActive = 0; // read by the crash handler
int gWakePipe[2] = {-1, -1};

// What a crash handler needs, prepared while nothing has gone wrong: the shell's tty modes and
// the bytes that reset attributes, show the cursor and leave the alternate screen.
termios gShellModes{};
bool gHaveShellModes = false;
char gRestoreBytes[256];
std::size_t gRestoreLength = 0;

TerminalBackend* gTerminal = nullptr; // owned by the backend slot
bool gColours = false;

std::function<void()>& TerminateHandler() {
  static std::function<void()> handler;
  return handler;
}

void OnWakeSignal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) {
    gResizePending = 1;
  } else {
    gTerminatePending = sig;
  }
  if (gWakePipe[1] >= 0) {
    [[maybe_unused]] ssize_t n = write(gWakePipe[1], "!", 1);
  }
  errno = saved;
}

// Only async-signal-safe calls here: write, tcsetattr, signal, raise.
void OnCrashSignal(int sig) {
  if (gTerminalActive) {
    gTerminalActive = 0;
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
    if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

void AppendBytes(const char* bytes) {
  const std::size_t len = std::strlen(bytes);
  if (gRestoreLength + len >= sizeof gRestoreBytes) return;
  std::memcpy(gRestoreBytes + gRestoreLength, bytes, len);
  gRestoreLength += len;
}

void AppendCapability(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
  AppendBytes(WithoutDelays(cap).c_str());
}

// Wide characters need a UTF-8 character type even when LANG is unset or names another
// code set. Only LC_CTYPE is touched: numbers and dates keep the C formats.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

void StopAtExit() { StopTerminal(); }

} // namespace

int SignalWakeFd() { return gWakePipe[0]; }

bool TakeResizeSignal() {
  if (!gResizePending) return false;
  gResizePending = 0;
  return true;
}

bool TakeTerminateSignal() { return TakeStopSignal() != 0; }

int TakeStopSignal() {
  const int sig = gTerminatePending;
  gTerminatePending = 0;
  return sig;
}

void CatchStopSignals() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
    Install(sig, OnWakeSignal, SA_RESTART);
}

void TerminateFromSignal() {
  static bool running = false;
  if (!running && TerminateHandler()) {
    running = true; // a second signal during the shutdown ends at once
    TerminateHandler()();
  }
  StopTerminal();
  std::exit(0);
}

bool StartTerminal() {
  if (gTerminal != nullptr) {
    if (!gTerminalActive) gTerminal->Resume();
    gTerminalActive = 1;
    return true;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "This program needs a terminal on its input and output.\n");
    return false;
  }
  UseUtf8Locale();
  if (gWakePipe[0] < 0 && pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("pipe");
    return false;
  }
  gHaveShellModes = tcgetattr(STDIN_FILENO, &gShellModes) == 0;

  // Ours before curses starts, so curses leaves these signals to us.
  Install(SIGWINCH, OnWakeSignal, SA_RESTART);
  Install(SIGTERM, OnWakeSignal, SA_RESTART);
  Install(SIGHUP, OnWakeSignal, SA_RESTART);
  Install(SIGINT, OnWakeSignal, SA_RESTART);
  Install(SIGQUIT, OnWakeSignal, SA_RESTART);

  std::string error;
  std::unique_ptr<TerminalBackend> backend = TerminalBackend::Open(error);
  if (!backend) {
    std::fprintf(stderr, "This program needs a full-screen terminal: %s.\n", error.c_str());
    return false;
  }
  gRestoreLength = 0;
  AppendBytes("\x1b[?2004l"); // bracketed paste off (terminal_backend.cpp turned it on)
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmcup");
  gColours = backend->HasColours();
  gTerminal = backend.get();
  SetBackend(std::move(backend));
  SetMonochrome(!gColours);
  SetMonochromeAdapter(!gColours);

  gTerminalActive = 1;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL})
    Install(sig, OnCrashSignal, SA_RESETHAND | SA_NODEFER);
  static bool atExitInstalled = false;
  if (!atExitInstalled) {
    std::atexit(StopAtExit);
    atExitInstalled = true;
  }
  return true;
}

void StopTerminal() {
  if (gTerminal == nullptr || !gTerminalActive) return;
  gTerminalActive = 0;
  gTerminal->Close();
}

bool TerminalHasColours() { return gColours; }

void SetTerminateHandler(std::function<void()> handler) { TerminateHandler() = std::move(handler); }

} // namespace platform
