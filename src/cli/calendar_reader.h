// kal's side of kal-read-ics (ics_read_frames.h): kal reads iCalendar files through that
// program, started once per command on the first file and fed every file of the command in
// turn, so kal itself carries no iCalendar parser (nor the calendar library under it).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/ics_read.h"

namespace cli {

// The reader itself failed: not found, not started, died, or answered out of step. Whichever
// file it was reading, the command ends with this line.
struct ReaderFault : Failure {};

// Where kal looks for the reader: beside its own program (the build tree), then in
// ../libexec/kalmote/ from there (an installed kal). Never on PATH, never in the current
// directory.
std::string ReaderBeside(const std::string& programDirectory);
std::string ReaderInstalled(const std::string& programDirectory);

// The test programs run kal's commands in their own process, in another directory than kal's:
// they name the reader they built. An empty path goes back to looking beside the program.
void UseReaderProgram(const std::string& path);

class CalendarReader {
public:
  CalendarReader() = default;
  CalendarReader(const CalendarReader&) = delete;
  CalendarReader& operator=(const CalendarReader&) = delete;
  // Closes the pipes, so the reader ends, and waits for it.
  ~CalendarReader();

  // What ReadCalendar(bytes, name, options) gives, read by the reader: the calendar's own
  // failure Fail()s with its line as ReadCalendar's does; the reader's throws a ReaderFault.
  CalendarRead Read(std::string_view bytes, const std::string& name,
                    const CalendarReadOptions& options);

  // The same for many files, without a wait for each answer before the next file goes: Send
  // each, then Receive the answers in the order sent. Receive with nothing sent throws.
  void Send(std::string_view bytes, const std::string& name, const CalendarReadOptions& options);
  CalendarRead Receive();

private:
  void Start();
  // Writes what the pipe takes and reads what has come, until a whole answer is in.
  void PumpUntilAnswer();
  void WriteSome();
  void ReadSome();
  // The reader ended by itself: said with how it ended.
  [[noreturn]] void Ended(const std::string& what);
  // The reader is out of step: it is stopped.
  [[noreturn]] void Broken(const std::string& what);
  // Closes the pipes and waits for the reader (killed first where kill); its wait status.
  int Stop(bool kill);

  std::string program_;
  pid_t child_ = -1;
  int toReader_ = -1; // non-blocking
  int fromReader_ = -1;
  std::string outgoing_; // frames sent but not yet written, from outgoingAt_
  std::size_t outgoingAt_ = 0;
  std::string incoming_; // bytes of answers read but not yet taken
  int awaited_ = 0;      // requests sent whose answers are not yet taken
};

} // namespace cli
