// What an unclean end (a kill, a power cut, an error stop) may have left in a data directory,
// put right at start while the year's lock is held.
#pragma once

#include <string>

namespace store {

// True for a temporary file name of ours left by process pid: the write probe's
// "pivextst.<pid>.<n>" and the replacing write's ".<index file>.<pid>.<n>".
bool IsOwnTempName(const std::string& name, long& pid);

// Finishes or drops an interrupted record write, and removes our own temporary files whose
// process is gone (regular files only).
void RecoverDataDirectory(const std::string& dataPath);

// The first of the six day files that is missing or holds fewer records than the year needs
// ("" when all are whole). Bytes past the last record are no concern.
std::string IncompleteYearFile(const std::string& dataPath, int year);

} // namespace store
