#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/arguments.h"
#include "cli/put_text.h"
#include "cli/year_data.h"
#include "platform/files.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"
#include "store/own_files.h"
#include "store/startup_config.h"

namespace cli {

// Straight to the descriptor, in as few writes as the reader takes: through stdio each piece of
// an export went out as two writes (what fitted its buffer, then the rest), and a write costs
// more than the bytes it carries. What stdio holds goes first.
void WriteStandardOutput(std::string_view text) {
  errno = 0;
  if (std::fflush(stdout) != 0 && errno != EPIPE) {
    Fail(std::string("cannot write the output: ") + std::strerror(errno));
  }
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EPIPE) return;
    if (written <= 0) Fail(std::string("cannot write the output: ") + std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void WriteOutputFile(const std::string& path, std::string_view text) {
  if (platform::DirectoryExists(path)) Fail("cannot write " + Printable(path) + ": a directory");
  // A pipe, terminal, device or link is written into: replacing it would leave a plain file in
  // its place (as root even in /dev).
  const bool intoIt = platform::IsStreamFile(path) || platform::IsSymbolicLink(path);
  const int rc =
      intoIt ? platform::WriteIntoStream(path, text) : platform::WriteFileReplacing(path, text);
  if (rc != platform::io::Ok) Fail("cannot write " + Printable(path) + ": " + ResultText(rc));
}

// To standard output the buffer holds a piece short of kPieceBytes and the piece that passes
// it: a day of the largest output, the iCalendar one, is well under kPieceBytes.
PieceOutput::PieceOutput(const std::string* path, std::size_t wholeBytes) : path_(path) {
  Grow(path != nullptr ? wholeBytes : 2 * kPieceBytes);
}

void PieceOutput::Grow(std::size_t capacity) {
  std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), buffer_.get(), size_);
  buffer_ = std::move(grown);
  capacity_ = capacity;
}

char* PieceOutput::Room(std::size_t bytes) {
  if (capacity_ - size_ < bytes) Grow(std::max(2 * capacity_, size_ + bytes));
  return buffer_.get() + size_;
}

void PieceOutput::Commit(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.get()); }

void PieceOutput::Append(std::string_view text) { Commit(Put(Room(text.size()), text)); }

void PieceOutput::PieceMade() {
  if (path_ != nullptr || size_ < kPieceBytes) return;
  WriteStandardOutput(Made());
  size_ = 0;
}

void PieceOutput::Finish() {
  if (path_ != nullptr) {
    WriteOutputFile(*path_, Made());
  } else {
    WriteStandardOutput(Made());
  }
}

void RefuseOwnFile(const std::string& path, const Year& year) {
  const std::string own = store::OwnFileAt(
      path, year.dataPath,
      {shell::startup.ConfigFile, store::kConfigFileName, store::UserStartupConfig()});
  if (own.empty()) return;
  Fail("will not write " + Printable(path) + ": it is " + Printable(own) +
       ", a file of the year or of kal's start-up; nothing was written");
}

} // namespace cli
