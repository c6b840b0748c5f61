// The printer: the first parallel port carried over to a print destination named by
// KAL_PRINTER, a path to append to or "|command args" to pipe to (default "|lpr"). A pipe is
// started without a shell, on the words of the setting (double quotes keep blanks in a word),
// as the leader of a process group of its own. Each job opens the destination afresh. The text
// given in code page bytes goes out as UTF-8, or as it is with KAL_PRINTER_ENCODING=cp437 (for
// a printer device that prints the code page); form feeds and CR LF pass unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

std::string PrinterDestination();
bool PrinterReady(); // the destination can be opened (for a pipe: the command exists)
int PrinterWrite(std::string_view text); // io::Ok, or io::WriteError when not ready/failed
int PrinterClose(); // ends the job; a non-zero exit of the spooler is io::WriteError

// A destination file for which isOwnFile is true (a file of the year) is never written: the
// printer is not ready.
void RefusePrinterFiles(std::function<bool(const std::string& path)> isOwnFile);

// One line on why the printer is not ready, for under "PRINTER NOT READY", where more can be
// said than that: no lpr and no KAL_PRINTER, or KAL_PRINTER naming a file of the year. "" when
// there is nothing more to say.
std::string PrinterNotReadyReason();

} // namespace platform
