// The interactive run of VSK, from the title screen to the verdict, and the exit procedure
// every end passes through.
#pragma once

#include <string>

namespace formatter {

struct RunOutcome {
  int exitCode = 0;
  std::string report; // set when an I/O error or a signal ended the run: one line for stderr
};

// Formats dir ("/"-ended) after the user's questions; ends with the exit procedure done.
RunOutcome RunFormatter(const std::string& dir);

// Cursor shown, whole screen as window, white on black, cursor at column 1, row 10.
void ExitProcedure();

// True when the answer is the confirmation sentence: any letter case, blanks around it.
bool IsConfirmation(std::string answer);

} // namespace formatter
