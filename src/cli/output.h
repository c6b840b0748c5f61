// Where a subcommand's output goes: standard output, or a file that is replaced whole.
#pragma once

#include <string>

#include "cli/year_data.h"

namespace cli {

// Writes text to standard output. A reader that went away (a closed pipe) is no failure of
// ours; any other write failure Fail()s.
void WriteStandardOutput(const std::string& text);

// Replaces path with text through a temporary file, so a failure leaves no half file.
void WriteOutputFile(const std::string& path, const std::string& text);

// Fail()s, before anything is written, when path is one of the year's own files or the start-up
// file, however it is named.
void RefuseOwnFile(const std::string& path, const Year& year);

} // namespace cli
