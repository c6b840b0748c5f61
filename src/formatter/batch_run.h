// VSK with arguments: a year formatted without questions, for scripts and tests.
//   VSK --year YYYY --yes [--force] [--dir DIR]    VSK --help    VSK --version
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace formatter {

struct BatchOptions {
  enum Mode { Interactive, Help, Version, Batch, Invalid };
  Mode mode = Interactive;
  std::string yearText;
  std::string dir = "./";
  bool force = false; // format over year files already in dir
  std::string error;  // for Invalid: one line saying what is wrong
};

BatchOptions ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;
extern const char* const kVersion;

// The batch run: the directory made where it is missing, then the same checks and files as the
// interactive run, the moving holidays computed. A directory that holds year files already is
// refused unless options.force: a script has no warning screen to answer. Plain lines on out and
// err; returns the exit code.
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

} // namespace formatter
