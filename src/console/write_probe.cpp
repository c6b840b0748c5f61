#include "console/write_probe.h"

#include <unistd.h>

#include "platform/files.h"

namespace console {

int ProbeWritable(const std::string& directory) {
  // A name no one else uses, created exclusively and without following links, so the probe can
  // never truncate, follow or remove a file that was there before.
  static unsigned serial = 0;
  std::string path;
  do {
    path = directory + "pivextst." + std::to_string(getpid()) + "." + std::to_string(++serial);
  } while (platform::FileExists(path));
  const int created = platform::CreateExclusive(path);
  if (created != platform::io::Ok) return created;
  return platform::DeleteFile(path);
}

}  // namespace console
