/*
 * Trims and expands a typed data directory to a path ending in "/", and tells whether a path lies
 * under /media/ or /mnt/.
 */
#include "shell/data_path.h"

#include "platform/files.h"

namespace shell {

std::string NormalizeDataPath(std::string typed) {
  const auto first = typed.find_first_not_of(' ');
  // An empty or all-blank entry gives an empty string.
  if (first == std::string::npos) return {};
  typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  typed = platform::ExpandHome(typed);
  // For example, " ~/kal/2026 " is trimmed, expanded to the home directory plus "kal/2026", and
  // gets a trailing "/".
  if (typed.back() != '/') typed += '/';
  return typed;
}

bool IsRemovablePath(const std::string& path) {
  return path.rfind("/media/", 0) == 0 || path.rfind("/mnt/", 0) == 0;
}

} // namespace shell
