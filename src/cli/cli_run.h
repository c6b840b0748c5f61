// kal's command-line mode: a subcommand runs without the full screen and never touches the
// terminal's modes.
#pragma once

namespace cli {

// argv[1] names a subcommand (agenda, search, add, export).
bool IsSubcommand(int argc, char** argv);

// Runs the subcommand of argv[1]; the program's exit code.
int Run(int argc, char** argv);

} // namespace cli
