// How a step that writes files ended. Three kinds of failure, because the user sees them
// differently: a file that could not be written is reported on screen and the run stops in
// order; a file that could not be created or closed where no check was planned ends the
// program with the error's number as its exit code; a signal asking the program to end stops
// the writing between two files and leaves a year that may be incomplete.
#pragma once

#include <string>
#include <utility>

namespace formatter {

struct WriteResult {
  enum Kind { Done, FileWriteError, RunTimeError, Stopped };
  Kind kind = Done;
  int code = 0;     // the DOS result code of the failure; for Stopped the signal's number
  std::string what; // what was being done, e.g. "closing calendy.dat"

  bool ok() const { return kind == Done; }
  static WriteResult WriteFailed(int code, std::string what) {
    return {FileWriteError, code, std::move(what)};
  }
  static WriteResult RunTimeFailure(int code, std::string what) {
    return {RunTimeError, code, std::move(what)};
  }
  static WriteResult StoppedBy(int signal, std::string what) {
    return {Stopped, signal, std::move(what)};
  }
};

} // namespace formatter
