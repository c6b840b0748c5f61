// One writer per year, as the start-up and the data directory swap see it.
#pragma once

#include <string>

namespace dialogue {

// The line that says the year in dataPath is open in another kal (holderPid 0: unknown), and
// its second half, "is open in another kal (process N)", for a narrow box.
std::string YearHeldText(const std::string& dataPath, long holderPid);
std::string HeldByText(long holderPid);

// Takes the year's lock when dataPath holds a year; when another process holds it, ends the
// program with exit code 1, saying so once the terminal is back. A directory without a year
// file is left to the data directory check.
void RefuseYearHeldElsewhere(const std::string& dataPath);

} // namespace dialogue
