// Where a subcommand's output goes: standard output, or a file that is replaced whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/year_data.h"

namespace cli {

// Writes text to standard output. A reader that went away (a closed pipe) is no failure of
// ours; any other write failure Fail()s.
void WriteStandardOutput(std::string_view text);

// Replaces path with text through a temporary file, so a failure leaves no half file.
void WriteOutputFile(const std::string& path, std::string_view text);

// Output made a piece (a day) at a time. To standard output it goes through one buffer, sent on
// whenever it holds kPieceBytes and then reused: a year's megabytes in fresh memory cost more in
// page faults than making them, and a buffer that fits in a few pages touches few. Into the
// file --output names (path) it goes whole at the end. The buffer is never cleared beforehand:
// the pieces are written straight into it (Room, then Commit).
class PieceOutput {
public:
  static constexpr std::size_t kPieceBytes = 16 * 1024;
  // wholeBytes: about what the whole output comes to, kept room for when it goes to a file.
  PieceOutput(const std::string* path, std::size_t wholeBytes);
  void Append(std::string_view text);
  // Room for at least bytes more at the end of the output. Write into it, then hand the end of
  // what was written to Commit; nothing else may come between.
  char* Room(std::size_t bytes);
  void Commit(const char* end);
  void PieceMade(); // the output is whole up to here
  void Finish();

private:
  std::string_view Made() const { return {buffer_.get(), size_}; }
  void Grow(std::size_t capacity);

  const std::string* path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;     // bytes made and not yet sent on
  std::size_t capacity_ = 0; // of buffer_
};

// Fail()s, before anything is written, when path is one of the year's own files or the start-up
// file, however it is named.
void RefuseOwnFile(const std::string& path, const Year& year);

} // namespace cli
