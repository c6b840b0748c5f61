// calnew2.cfg in the start directory: data path, colour or monochrome, six colours.
#pragma once

#include <string>
#include <vector>

namespace shell {

inline constexpr const char* kConfigFileName = "calnew2.cfg";

// Reads lines 1 and 2 into dataPath and ColourDisplay; runs the dialog when the file is missing
// or incomplete, or when forced by the "startup" argument.
void ReadStartupConfig(std::string& dataPath, bool forceDialog);
// The dialog; stage 0 asks the path, stage 1 only the colour choice. problem, when given, says
// why the file's data path was refused.
void ConfigDialog(int stage, bool fileWasGood, std::string& dataPath,
                  const std::string& problem = {});
// Lines 3 to 8; sets ConfigInvalid when they are wrong.
void ReadConfigColours();
void WriteStartupConfig();

// Every line of calnew2.cfg in the working directory, without a word on the screen; false when
// it cannot be opened or read.
bool ReadStartupConfigLines(std::vector<std::string>& lines);

// The file's text as written: eight lines ended by CR LF.
std::string StartupConfigText();
// The colour part of the file's lines (lines 3 onwards): false when it is bad. The colours read
// are stored in order; the others keep their values.
bool ParseConfigColours(const std::vector<std::string>& lines, int colours[6]);

} // namespace shell
