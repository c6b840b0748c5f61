// VSK: the year formatter. With no argument it asks its questions on the terminal; with
// arguments it formats a directory for a given year without asking (see VSK --help).
#include <cstdio>
#include <string>
#include <vector>

#include "formatter/batch_run.h"
#include "formatter/formatter_run.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace {

// The terminal goes back to the shell's own screen when VSK ends, taking VSK's last screen
// with it; its text is written out again so that the verdict stays in view.
void EchoLastScreen() {
  int last = 0;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (platform::ReadText(1, row, platform::kScreenCols).find_first_not_of(' ') !=
        std::string::npos) {
      last = row;
    }
  }
  for (int row = 1; row <= last; ++row) {
    std::string text = platform::ReadText(1, row, platform::kScreenCols);
    for (char& ch : text) {
      if (ch < 32 || ch > 126) ch = ' ';
    }
    text.erase(text.find_last_not_of(' ') + 1);
    std::puts(text.c_str());
  }
}

} // namespace

int main(int argc, char** argv) {
  const formatter::BatchOptions options =
      formatter::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
  case formatter::BatchOptions::Help:
    std::fputs(formatter::kUsage, stdout);
    return 0;
  case formatter::BatchOptions::Version:
    std::fputs(formatter::kVersion, stdout);
    return 0;
  case formatter::BatchOptions::Invalid:
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  case formatter::BatchOptions::Batch:
    platform::CatchStopSignals(); // a stop while writing is reported, not a silent death
    return formatter::RunBatch(options, stdout, stderr);
  case formatter::BatchOptions::Interactive:
    break;
  }
  if (!platform::StartTerminal()) return 1;
  const formatter::RunOutcome outcome = formatter::RunFormatter("./");
  platform::StopTerminal();
  EchoLastScreen();
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  return outcome.exitCode;
}
