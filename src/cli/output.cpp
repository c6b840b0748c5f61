#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/arguments.h"
#include "cli/year_data.h"
#include "platform/files.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"
#include "store/own_files.h"
#include "store/startup_config.h"

namespace cli {

void WriteStandardOutput(const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return;
  if (errno == EPIPE) return;
  Fail(std::string("cannot write the output: ") + std::strerror(errno));
}

void WriteOutputFile(const std::string& path, const std::string& text) {
  if (platform::DirectoryExists(path)) Fail("cannot write " + Printable(path) + ": a directory");
  // A pipe, terminal, device or link is written into: replacing it would leave a plain file in
  // its place (as root even in /dev).
  const bool intoIt = platform::IsStreamFile(path) || platform::IsSymbolicLink(path);
  const int rc =
      intoIt ? platform::WriteIntoStream(path, text) : platform::WriteFileReplacing(path, text);
  if (rc != platform::io::Ok) Fail("cannot write " + Printable(path) + ": " + ResultText(rc));
}

PieceOutput::PieceOutput(const std::string* path, std::size_t wholeBytes) : path_(path) {
  text_.reserve(path != nullptr ? wholeBytes : 2 * kPieceBytes);
}

void PieceOutput::PieceMade() {
  if (path_ != nullptr || text_.size() < kPieceBytes) return;
  WriteStandardOutput(text_);
  text_.clear();
}

void PieceOutput::Finish() {
  if (path_ != nullptr) {
    WriteOutputFile(*path_, text_);
  } else {
    WriteStandardOutput(text_);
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
