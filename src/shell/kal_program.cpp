#include "shell/kal_program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/year_guard.h"
#include "help/hot_key_screens.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "platform/year_lock.h"
#include "shell/banner.h"
#include "shell/kal_options.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/colour_state.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"
#include "store/data_path.h"
#include "store/startup_config.h"

namespace shell {

namespace {

// A year that another kal holds is refused before the banner waits for a key, so a second kal
// says so at once instead of after the user pressed one. Only the start-up file's own path is
// looked at; a missing or damaged file is left to the start-up dialogue, and the start-up checks
// the year again (and keeps the lock taken here).
bool YearHeldElsewhere(bool forceDialog) {
  std::vector<std::string> lines;
  if (forceDialog || !store::ReadStartupConfigLines(lines) || lines.empty()) return false;
  if (!store::DataPathProblem(lines[0]).empty()) return false;
  std::string path = store::NormalizeDataPath(lines[0]);
  if (path.empty()) path = "./";
  if (const std::string todays = TodaysYearBeside(path, platform::Now().year); !todays.empty())
    path = todays;
  long holder = 0;
  if (platform::LockYear(path, holder) != platform::io::LockViolation) return false;
  std::fprintf(stderr, "%s\n", dialogue::YearHeldText(path, holder).c_str());
  return true;
}

} // namespace

int RunKal(int argc, char** argv) {
  const KalOptions options = ParseKalOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
  case KalOptions::Help:
    std::fputs(kKalHelp, stdout);
    return 0;
  case KalOptions::Version:
    std::fputs(kKalVersion, stdout);
    return 0;
  case KalOptions::Invalid:
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  case KalOptions::Run:
    break;
  }
  startup.ConfigFile = store::FindStartupConfig(options.configFile);
  store::KeepStartupConfig(); // read once for the whole start
  help::InstallHotKeyScreens();
  if (YearHeldElsewhere(options.forceDialog)) return 1;

  flags.FirstPageLoad = true;
  if (!platform::StartTerminal()) return 1;
  // A terminal without colours plays the part of the monochrome adapter.
  platform::SetMonochrome(!platform::TerminalHasColours());
  platform::SetTerminateHandler([] { TerminateInOrder(); });
  platform::TextBackground(0);

  flags.CleanExit = true;
  ShowBanner();
  platform::ShowCursor(false);
  flags.CleanExit = false;

  StartUp(options.forceDialog);
  MainLoop();
  return 0;
}

} // namespace shell
