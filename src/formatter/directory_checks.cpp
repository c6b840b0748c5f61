/*
 * Holds the checks made on the target directory before any write. They ask whether a year file
 * name is a symbolic link, whether a kal holds the year's lock, whether a new file can be created
 * and removed, and whether enough space is free. RunFormatter calls them in that order and stops
 * at the first refusal.
 */
#include "formatter/directory_checks.h"

#include <unistd.h>

#include <vector>

#include "platform/files.h"
#include "platform/year_lock.h"
#include "store/record_layout.h"

namespace formatter {

std::string LinkedYearFile(const std::string& dir) {
  std::vector<std::string> names;
  // The six data file names come from store::DataFileName, followed by the four files written
  // later in the run.
  for (int file = 1; file <= 6; ++file)
    names.push_back(store::DataFileName(file));
  for (const char* name : {"displcal.dat", "calindex.dat", "jorindex.dat", "newindex.dat"})
    names.push_back(name);
  for (const std::string& name : names) {
    if (platform::IsSymbolicLink(dir + name)) return name;
  }
  return {};
}

bool YearOpenInKal(const std::string& dir, long& holderPid) {
  // Only a lock violation counts as open. Any other result from LockYear lets the run go on.
  return platform::LockYear(dir, holderPid) == platform::io::LockViolation;
}

ProbeResult ProbeDirectory(const std::string& dir) {
  // The serial is static, so repeated probes in one process get new names. The pid keeps names
  // apart between processes.
  static unsigned serial = 0;
  std::string path;
  // Bounded: a name no one holds is found at once unless the directory path is unusable.
  int tries = 0;
  do {
    // A path holding a NUL character is refused outright. The probe also gives up after 100 names
    // that are already taken.
    if (++tries > 100 || dir.find('\0') != std::string::npos) return ProbeResult::CannotCreate;
    path = dir + "pivextst." + std::to_string(getpid()) + "." + std::to_string(++serial);
  } while (platform::FileExists(path));
  if (platform::CreateExclusive(path) != platform::io::Ok) return ProbeResult::CannotCreate;
  // A file that can be made but not removed gives CannotDelete, which the caller reports
  // differently from CannotCreate.
  if (platform::DeleteFile(path) != platform::io::Ok) return ProbeResult::CannotDelete;
  return ProbeResult::Writable;
}

bool EnoughFreeSpace(const std::string& dir) {
  const std::int64_t free = FreeSpaceOf ? FreeSpaceOf(dir) : platform::FreeSpace(dir);
  // An unreadable size is negative, so it refuses the run just like a full disk.
  return free >= kFreeSpaceNeeded; // a negative value: the size could not be read
}

} // namespace formatter
