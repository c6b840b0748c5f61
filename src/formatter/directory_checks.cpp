#include "formatter/directory_checks.h"

#include <unistd.h>

#include "platform/files.h"

namespace formatter {

ProbeResult ProbeDirectory(const std::string& dir) {
  static unsigned serial = 0;
  std::string path;
  do {
    path = dir + "pivextst." + std::to_string(getpid()) + "." + std::to_string(++serial);
  } while (platform::FileExists(path));
  if (platform::CreateExclusive(path) != platform::io::Ok) return ProbeResult::CannotCreate;
  if (platform::DeleteFile(path) != platform::io::Ok) return ProbeResult::CannotDelete;
  return ProbeResult::Writable;
}

bool EnoughFreeSpace(const std::string& dir) {
  const std::int64_t free = FreeSpaceOf ? FreeSpaceOf(dir) : platform::FreeSpace(dir);
  return free >= kFreeSpaceNeeded; // a negative value: the size could not be read
}

} // namespace formatter
