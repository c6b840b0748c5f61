// A file read as bytes, block by block, for the text viewer. Only a regular file opens: a
// directory, a FIFO or a device (/dev/zero, /dev/tty) is refused at once, so nothing a user
// names can hang the viewer or feed it bytes without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ViewedFile {
public:
  ViewedFile() = default;
  ViewedFile(const ViewedFile&) = delete;
  ViewedFile& operator=(const ViewedFile&) = delete;
  ~ViewedFile();

  // Opens path for reading and takes its size once; AccessDenied for anything but a regular
  // file. Counts as an Open for the fault hook.
  int Open(const std::string& path);
  std::int64_t Size() const { return size_; }
  // Reads up to wanted bytes from offset, repeating short reads until wanted bytes are there or
  // the file ends. Counts as a Read for the fault hook.
  int ReadAt(std::int64_t offset, char* buffer, std::size_t wanted, std::size_t& got);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

} // namespace platform
