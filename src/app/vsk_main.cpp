// VSK: the year formatter. With no argument it asks its questions on the terminal; with
// arguments it formats a directory for a given year without asking (see VSK --help).
#include <cstdio>
#include <string>
#include <vector>

#include "formatter/batch_run.h"
#include "formatter/formatter_run.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  const formatter::BatchOptions options =
      formatter::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
    case formatter::BatchOptions::Help:
      std::fputs(formatter::kUsage, stdout);
      return 0;
    case formatter::BatchOptions::Invalid:
      std::fprintf(stderr, "%s\n", options.error.c_str());
      return 2;
    case formatter::BatchOptions::Batch:
      return formatter::RunBatch(options, stdout, stderr);
    case formatter::BatchOptions::Interactive:
      break;
  }
  if (!platform::StartTerminal()) return 1;
  const formatter::RunOutcome outcome = formatter::RunFormatter("./");
  platform::StopTerminal();
  if (!outcome.runTimeReport.empty()) std::fprintf(stderr, "%s\n", outcome.runTimeReport.c_str());
  return outcome.exitCode;
}
