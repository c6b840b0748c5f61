// Where a subcommand's output goes: standard output, or a file that is replaced whole.
#pragma once

#include <string>

namespace cli {

// Writes text to standard output. A reader that went away (a closed pipe) is no failure of
// ours; any other write failure Fail()s.
void WriteStandardOutput(const std::string& text);

// Replaces path with text through a temporary file, so a failure leaves no half file.
void WriteOutputFile(const std::string& path, const std::string& text);

} // namespace cli
