// One writer per year: a writer holds an exclusive flock on the year's own "calendy.dat" for as
// long as it may write. The lock belongs to the open file description kept here, so the
// program's other opens and closes of that file do not release it, and the kernel drops it when
// the process ends however it ends. No lock file: the data directory keeps only the year's files.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

// Takes the lock on dataPath + "calendy.dat" (dataPath ends in "/"). io::Ok when held (a lock
// already held on another year is then given up); io::LockViolation when another process holds
// it, with holderPid set to that process when the system can tell (else 0); another DOS code
// when the file cannot be opened (a symbolic link counts as not found). On failure a lock
// already held stays held.
int LockYear(const std::string& dataPath, long& holderPid);

// Takes the lock through calendar, dataPath's "calendy.dat" open already (for reading or
// writing), without opening it again: held for as long as calendar stays open. Codes as
// LockYear. For a run that works on one year and then ends (a subcommand): the lock LockYear
// holds, and LockedYearPath, know nothing of it.
int LockYearFile(RecordFile& calendar, const std::string& dataPath, long& holderPid);

// Gives the lock up (nothing when none is held).
void UnlockYear();

// The directory whose year is locked by this process ("" when none).
const std::string& LockedYearPath();

// The process holding an exclusive flock on the file, read from /proc/locks; 0 when unknown.
long YearLockHolder(const std::string& path);

} // namespace platform
