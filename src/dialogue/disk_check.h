// Before every data-file operation: is the disk in the drive still the data set we opened?
#pragma once

namespace dialogue {

void CheckDataDisk();    // returns only when the check passed; ends the program on abort
char AskContinueAbort(); // "C", "c", "A", "a", Enter or Esc
void PrepareDiskCheckFile();

} // namespace dialogue
