#include "shell/kal_program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "help/hot_key_screens.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "shell/banner.h"
#include "shell/kal_options.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/colour_state.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"

namespace shell {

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
  help::InstallHotKeyScreens();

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
