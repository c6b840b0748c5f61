// The questions about calnew2.cfg: the first-run dialogue and the report of a failed write.
#pragma once

#include <string>

namespace dialogue {

// Reads lines 1 and 2 into dataPath and ColourDisplay; runs the dialog when the file is missing
// or incomplete, or when forced by the "startup" argument.
void ReadStartupConfig(std::string& dataPath, bool forceDialog);
// The dialog; stage 0 asks the path, stage 1 only the colour choice. problem, when given, says
// why the file's data path was refused.
void ConfigDialog(int stage, bool fileWasGood, std::string& dataPath,
                  const std::string& problem = {});
// Writes the whole file; a failure is shown and, before the first page, ends the program.
void WriteStartupConfig();

} // namespace dialogue
