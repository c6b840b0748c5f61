#include "platform/write_probe.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {
namespace {

// True when anything at all (file, directory, link, even a dangling one) holds the name.
bool NameTaken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

int ProbeWritable(const std::string& directory) {
  // A name no one else uses, created exclusively and without following links, so the probe can
  // never truncate, follow or remove a file that was there before.
  // Bounded: a free name is found at once unless the directory path itself is unusable (a
  // NUL byte in it would make every name look taken).
  static unsigned serial = 0;
  std::string path;
  int tries = 0;
  do {
    if (++tries > 100 || directory.find('\0') != std::string::npos)
      return platform::io::PathNotFound;
    path = directory + "pivextst." + std::to_string(getpid()) + "." + std::to_string(++serial);
  } while (NameTaken(path));
  const int created = platform::CreateExclusive(path);
  if (created != platform::io::Ok) return created;
  return platform::DeleteFile(path);
}

} // namespace platform
