// calnew2.cfg: data path, colour or monochrome, six colours. The file alone; the questions
// about it are the start-up dialogue's.
#pragma once

#include <string>
#include <vector>

namespace store {

inline constexpr const char* kConfigFileName = "calnew2.cfg";
// The user's settings, beside the user's own calnew2.cfg.
inline constexpr const char* kSettingsFileName = "settings";

// Every line of the start-up file (ConfigFile), without a word on the screen; false when it
// cannot be opened or read.
bool ReadStartupConfigLines(std::vector<std::string>& lines);

// For one start: the file is read once here, and ReadStartupConfigLines gives the same lines
// again without reading it, until the file is written or ReleaseStartupConfig.
void KeepStartupConfig();
void ReleaseStartupConfig();

// The colour part of the file's lines (lines 3 onwards): false when it is bad. The colours read
// are stored in order; the others keep their values.
bool ParseConfigColours(const std::vector<std::string>& lines, int colours[6]);

// Lines 3 to 8 into ConfiguredColours; sets ConfigInvalid when they are wrong.
void ReadConfigColours();

// The file's text as written: eight lines ended by CR LF.
std::string StartupConfigText();

// Writes the whole file, replacing the old one in one step: a DOS result code.
int WriteStartupConfigFile();

} // namespace store
