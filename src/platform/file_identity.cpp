/*
 * Answers questions about file names through stat, lstat and readlink: whether two names are one
 * file, a regular file's size, where a write through a link lands, and the directory and last part
 * of a path. The path helpers only split strings and touch no file.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace platform {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  // stat follows links, so a link and its target compare equal. A name that cannot be stat'ed
  // makes the answer false.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::int64_t RegularFileSize(const std::string& path) {
  struct stat st {};
  // lstat does not follow a link, so a link to a regular file still gives -1.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/name" has its only slash at 0 and belongs to the root, not to an empty directory.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WrittenPath(const std::string& path) {
  std::string current = path;
  // At most 16 links are followed; a longer or looping chain returns the name reached at that
  // point.
  for (int depth = 0; depth < 16; ++depth) {
    std::array<char, 4096> target{};
    // One byte is kept back because readlink does not end the text with a zero byte.
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size() - 1);
    // A name that is not a link, or does not exist, is where the write lands.
    if (n <= 0) return current;
    const std::string link(target.data(), static_cast<std::size_t>(n));
    // A relative target is joined to the link's own directory. For example, "/d/a" pointing at "b"
    // becomes "/d/b".
    current = link[0] == '/' ? link : DirectoryOf(current) + "/" + link;
  }
  return current;
}

} // namespace platform
