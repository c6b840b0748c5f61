#include "platform/file_times.h"

#include <sys/stat.h>

namespace platform {

std::int64_t ModifiedTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtime);
}

} // namespace platform
