// Where a subcommand's output goes: standard output, or a file that is replaced whole.
#pragma once

#include <string>

#include "cli/year_data.h"

namespace cli {

// Writes text to standard output. A reader that went away (a closed pipe) is no failure of
// ours; any other write failure Fail()s.
void WriteStandardOutput(const std::string& text);

// Replaces path with text through a temporary file, so a failure leaves no half file.
void WriteOutputFile(const std::string& path, const std::string& text);

// Output made a piece (a day) at a time. To standard output it goes through one buffer, sent on
// whenever it holds kPieceBytes and then reused: a year's megabytes in fresh memory cost more in
// page faults than making them. Into the file --output names (path) it goes whole at the end.
class PieceOutput {
public:
  static constexpr std::size_t kPieceBytes = 64 * 1024;
  // wholeBytes: about what the whole output comes to, reserved when it goes to a file.
  PieceOutput(const std::string* path, std::size_t wholeBytes);
  std::string& text() { return text_; }
  void PieceMade(); // the text is whole up to here
  void Finish();

private:
  const std::string* path_;
  std::string text_;
};

// Fail()s, before anything is written, when path is one of the year's own files or the start-up
// file, however it is named.
void RefuseOwnFile(const std::string& path, const Year& year);

} // namespace cli
