/*
 * Opens a regular file for reading and reads it by offset with pread, so reads never depend on a
 * shared file position. fd_ and size_ are set together only by a successful Open and reset
 * together by Close, which Open also calls first.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace platform {

ViewedFile::~ViewedFile() { Close(); }

int ViewedFile::Open(const std::string& path) {
  Close();
  // A fault from the hook is returned before any system call, with the previous file already
  // closed.
  if (int code = TakeFault(FileOp::Open)) return code;
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenReadErrorCode(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return io::AccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::int64_t>(st.st_size);
  return io::Ok;
}

int ViewedFile::ReadAt(std::int64_t offset, char* buffer, std::size_t wanted, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = TakeFault(FileOp::Read)) return code;
  while (got < wanted) {
    const ssize_t n = ::pread(fd_, buffer + got, wanted - got,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      // EIO maps to DriveNotReady and any other failure to ReadError; got keeps the bytes read
      // before it.
      return errno == EIO ? io::DriveNotReady : io::ReadError;
    }
    // End of file: got stays below wanted and the result is still Ok.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return io::Ok;
}

void ViewedFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

} // namespace platform
