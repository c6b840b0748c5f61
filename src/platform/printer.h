// The printer: the first parallel port carried over to a print destination named by
// KAL_PRINTER, a path to append to or "|command args" to pipe to (default "|lpr"). A pipe is
// started without a shell, on the words of the setting (double quotes keep blanks in a word).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string PrinterDestination();
bool PrinterReady(); // the destination can be opened (for a pipe: the command exists)
int PrinterWrite(std::string_view text); // io::Ok, or io::WriteError when not ready/failed
int PrinterClose(); // ends the job; a non-zero exit of the spooler is io::WriteError

} // namespace platform
