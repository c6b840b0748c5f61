// The subcommands of kal's command-line mode. Each returns the program's exit code or throws a
// Failure.
#pragma once

#include "cli/arguments.h"

namespace cli {

int RunAgenda(const Arguments& arguments);
int RunSearch(const Arguments& arguments);
int RunAdd(const Arguments& arguments);
int RunExport(const Arguments& arguments);
int RunImport(const Arguments& arguments);
int RunSync(const Arguments& arguments);

} // namespace cli
