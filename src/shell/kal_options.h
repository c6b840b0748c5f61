// kal's command line, read before anything touches the terminal. A dispatch of subcommands can
// sit in front of it: it takes only what the full-screen program understands.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct KalOptions {
  enum Mode { Run, Help, Version, Invalid };
  Mode mode = Run;
  bool forceDialog = false; // "startup": ask for the data directory and colours again
  std::string configFile;   // --config FILE; empty: looked up (see store::FindStartupConfig)
  std::string error;        // for Invalid: one line saying what is wrong, with the usage
};

KalOptions ParseKalOptions(const std::vector<std::string>& args);

extern const char* const kKalHelp;    // what kal --help prints
extern const char* const kKalVersion; // what kal --version prints

} // namespace shell
