/*
 * Runs VSK's batch formatting inside the program, with its output and error streams kept in
 * memory. It then reduces the error text to one line for the caller. MemoryStream wraps
 * open_memstream, whose buffer is complete only once the stream is closed, which Text does first.
 */
#include "formatter/year_on_request.h"

#include <cstdio>
#include <cstdlib>

#include "formatter/batch_run.h"

namespace formatter {
namespace {

// A stream whose text is kept in memory until closed.
class MemoryStream {
public:
  // open_memstream gives null when it cannot start; FormatYearOnRequest checks both streams for
  // that before the run.
  MemoryStream() : file_(open_memstream(&text_, &size_)) {}
  ~MemoryStream() {
    Close();
    std::free(text_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* File() const { return file_; }
  // Closing flushes the stream into text_ and size_, so reading them before that could miss text.
  std::string Text() {
    Close();
    return text_ != nullptr ? std::string(text_, size_) : std::string();
  }

private:
  void Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_ = nullptr;
};

} // namespace

bool FormatYearOnRequest(const std::string& dir, int year, std::string& failure) {
  BatchOptions options;
  options.mode = BatchOptions::Batch;
  options.yearText = std::to_string(year);
  options.dir = dir;
  MemoryStream out, err;
  if (out.File() == nullptr || err.File() == nullptr) {
    failure = "VSK: no memory to format " + options.yearText;
    return false;
  }
  const int code = RunBatch(options, out.File(), err.File());
  failure = err.Text();
  // Trailing newlines are dropped first, then the text is cut at the first newline left: "a\nb\n"
  // becomes "a".
  while (!failure.empty() && failure.back() == '\n')
    failure.pop_back();
  if (const std::size_t end = failure.find('\n'); end != std::string::npos) failure.resize(end);
  // The batch run's exit code decides the result; the text written to out is discarded.
  return code == 0;
}

} // namespace formatter
