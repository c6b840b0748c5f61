/*
 * Reads a file's change time, and a text stamp of size and change time, from its status.
 */
#include "platform/file_times.h"

#include <sys/stat.h>

namespace platform {

std::int64_t ModifiedTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtime);
}

std::string FileStamp(const std::string& path) {
  struct stat st {};
  // lstat is used, so a symbolic link gives "-" even when it points to a regular file.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "-";
  return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

} // namespace platform
