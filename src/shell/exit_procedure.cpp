/*
 * Prints the end-of-program notice after the terminal is restored. InstallExitProcedure registers
 * ExitProcedure with atexit once. OutOfMemory, installed as the new-handler, sets the end reason
 * and ends the program. The notice is the escaped end reason plus warnings when the exit was not
 * clean or the index may be damaged.
 */
#include "shell/exit_procedure.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "dialogue/program_end.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "state/shell_state.h"

namespace shell {

namespace {

void RunExitProcedure() { ExitProcedure(); }

void OutOfMemory() {
  platform::ClrScr();
  platform::GotoXY(20, 10);
  platform::WriteLn("Not enough memory to load Kalmote");
  // The end reason lets the exit notice repeat the message once the terminal is back; the line
  // feed ends that notice line.
  flags.EndReason = "Not enough memory to load Kalmote\n";
  dialogue::EndProgram(0);
}

// The reason names paths, and the notice goes to the user's own terminal: a control byte in a
// directory name is shown as \xNN, never obeyed. Line ends stay.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // For example, a tab becomes "\x09" and DEL becomes "\x7f"; bytes 0x80 and above pass
    // unchanged.
    if ((byte < 0x20 && c != '\n') || byte == 0x7f) {
      // Five bytes hold "\xNN" and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace

std::string ExitNotice() {
  std::string text = Escaped(flags.EndReason);
  if (!flags.CleanExit) {
    text += "IF YOU HAVE ENTERED IN DATA,\n";
    text += "THE INDEX MAY NOT BE UPDATED FOR THIS SESSION\n";
  }
  if (!flags.IndexIntact) {
    text += "NOTE: INDEX DATAFILES MAY BE DAMAGED\n";
    text += "PLEASE CONSULT MANUAL CONCERNING INDEX ERROR\n";
  }
  return text;
}

void ExitProcedure() {
  platform::ShowCursor(true);
  // The terminal is restored before the notice is printed, so the notice appears on the normal
  // screen.
  platform::StopTerminal();
  const std::string notice = ExitNotice();
  std::fputs(notice.c_str(), stdout);
  std::fflush(stdout);
}

void InstallExitProcedure() {
  // The static flag keeps a second call from registering the procedure again, which would make it
  // run twice at exit.
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RunExitProcedure);
}

void InstallOutOfMemoryHandler() { std::set_new_handler(OutOfMemory); }

} // namespace shell
