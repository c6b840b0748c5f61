/*
 * Parses the full-screen program's command line into a KalOptions. Help or version returns as soon
 * as it is seen. At most one --config file is allowed, given separately or after "=". The word
 * startup, in any letter case, sets forceDialog. Any other argument gives Invalid with a message
 * ending in the usage line. The help and version texts live here too.
 */
#include "shell/kal_options.h"

#include "platform/utf8.h"

namespace shell {

const char* const kKalHelp =
    "Usage: kal [--config FILE] [startup]\n"
    "Kalmote, a personal information manager: appointments, journal and diary for one year.\n"
    "Format a year first with VSK. Years kept side by side in directories named by\n"
    "their number (~/kal/2026/, ~/kal/2027/) follow each other; kal(1) tells how.\n"
    "\n"
    "  startup         ask for the data directory and the colour choice again\n"
    "  --config FILE   read and write FILE as the start-up file calnew2.cfg\n"
    "  -h, --help      show this text      -V, --version   show the version\n"
    "\n"
    "Without --config, the start-up file is the first of:\n"
    "  ./calnew2.cfg (the directory kal is started in)\n"
    "  $XDG_CONFIG_HOME/kalmote/calnew2.cfg (default ~/.config/kalmote/calnew2.cfg)\n"
    "When there is none, kal asks for the data directory and writes ./calnew2.cfg.\n"
    "\n"
    "Without the full screen (kal SUBCOMMAND --help tells more):\n"
    "  kal agenda [DATE] [--days N]       the entries of a day and the days after it\n"
    "  kal search QUERY [--years RANGE]   the search of the full-screen program\n"
    "  kal add DATE TEXT...               append an entry to a day page\n"
    "  kal export --format json|ics|txt   the whole year (--years RANGE: several)\n"
    "  kal import FILE.ics|-              bring in a calendar from another program\n";

const char* const kKalVersion = "kal (Kalmote) 2.0\n";

namespace {

constexpr const char* kUsageLine =
    "usage: kal [--config FILE] [startup] | kal --help | kal --version";

// For example, a repeated --config gives "kal: --config given twice; " followed by the usage line.
KalOptions Invalid(const std::string& what) {
  KalOptions options;
  options.mode = KalOptions::Invalid;
  options.error = "kal: " + what + "; " + kUsageLine;
  return options;
}

bool IsStartup(const std::string& arg) {
  // Only seven-character words can match; letters are compared case-folded, so "StartUp" matches
  // and "startups" does not.
  if (arg.size() != 7) return false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    const char c = arg[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != "startup"[i]) return false;
  }
  return true;
}

} // namespace

KalOptions ParseKalOptions(const std::vector<std::string>& args) {
  KalOptions options;
  bool haveConfig = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version return at once, without looking at the arguments after them.
    if (arg == "-h" || arg == "--help") {
      options.mode = KalOptions::Help;
      return options;
    }
    if (arg == "-V" || arg == "--version") {
      options.mode = KalOptions::Version;
      return options;
    }
    if (arg == "--config" || arg.rfind("--config=", 0) == 0) {
      if (haveConfig) return Invalid("--config given twice");
      if (arg == "--config") {
        if (i + 1 >= args.size()) return Invalid("--config needs a file");
        // The separate form takes the next argument even when it begins with "-"; ++i skips it.
        options.configFile = args[++i];
      } else {
        // substr(9) drops "--config=".
        options.configFile = arg.substr(9);
      }
      // "--config=" and an empty next argument are both refused.
      if (options.configFile.empty()) return Invalid("--config needs a file");
      haveConfig = true;
    } else if (IsStartup(arg) && !options.forceDialog) {
      options.forceDialog = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // Any other argument beginning with "-" is an unknown option.
      return Invalid("unknown option '" + platform::ShortForMessage(arg) + "'");
    } else {
      return Invalid("unexpected argument '" + platform::ShortForMessage(arg) + "'");
    }
  }
  // With no arguments, the defaults are returned unchanged.
  return options;
}

} // namespace shell
