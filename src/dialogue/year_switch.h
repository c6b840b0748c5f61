// Changing the year the program works on to one found beside it, without the path dialogue:
// the steps the data directory check takes once a directory is chosen.
#pragma once

#include <string>

namespace dialogue {

// Takes the year in path ("/"-ended) for this kal: its lock, what an unclean end left there put
// right, and the write probe. 0, or the DOS code of the step that failed (LockViolation with
// holderPid set); on failure the lock of the year in use is kept.
int ClaimYear(const std::string& path, long& holderPid);

// Makes the claimed year in path the one the program works on: the data path and year, the
// leap flag and month tables, and the disk check's directory. The start-up file keeps the
// directory it names.
void UseYear(const std::string& path, int year);

// One line on why ClaimYear refused the year in path.
std::string ClaimRefusalText(const std::string& path, int code, long holderPid);

} // namespace dialogue
