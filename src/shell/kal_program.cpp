#include "shell/kal_program.h"

#include <cstdio>
#include <string>

#include "colours/colour_state.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "shell/banner.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace shell {

namespace {

constexpr const char* kUsage =
    "Usage: kal [startup]\n"
    "Kalmote, a personal information manager: appointments, journal and diary for one year.\n"
    "Run it from the directory holding calnew2.cfg; \"startup\" asks for the data directory\n"
    "and the colour choice again. Format a year first with VSK.\n"
    "\n"
    "Without the full screen (kal SUBCOMMAND --help tells more):\n"
    "  kal agenda [DATE] [--days N]     the entries of a day and the days after it\n"
    "  kal search QUERY                 the search of the full-screen program\n"
    "  kal add DATE TEXT...             append an entry to a day page\n"
    "  kal export --format json|ics|txt the whole year for other programs\n";

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

} // namespace

int RunKal(int argc, char** argv) {
  const std::string argument = argc >= 2 ? argv[1] : "";
  if (argument == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argument == "--version") {
    std::puts("kal (Kalmote) 2.0");
    return 0;
  }
  const bool forceDialog = argc == 2 && Lowered(argument) == "startup";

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

  StartUp(forceDialog);
  startup.ConfiguredDataPath = startup.DataPath;
  MainLoop();
  return 0;
}

} // namespace shell
