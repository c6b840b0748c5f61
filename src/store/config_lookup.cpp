/*
 * Locates kal's start-up file and the per-user directory it may live in. KalmoteDirectoryUnder
 * builds a kalmote/ directory from an absolute XDG variable or from HOME, UserStartupConfig
 * appends the config file name, and FindStartupConfig tries an explicit option, then the start
 * directory's file, then the per-user file. When no file is found, it falls back to the start
 * directory's name.
 */
#include "store/config_lookup.h"

#include <cstdlib>

#include "platform/files.h"
#include "store/startup_config.h"

namespace store {

std::string KalmoteDirectoryUnder(const char* xdgVariable, const char* homeDefault) {
  // The XDG rule: a relative value is invalid and ignored.
  const char* xdg = std::getenv(xdgVariable);
  std::string base;
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    base = std::string(home) + "/" + homeDefault;
  }
  // Both "/x" and "/x/" give "/x/kalmote/". base is never empty here, because each branch yields
  // at least one character.
  if (base.back() != '/') base += '/';
  return base + "kalmote/";
}

std::string UserConfigDirectory() { return KalmoteDirectoryUnder("XDG_CONFIG_HOME", ".config"); }

std::string UserStartupConfig() {
  const std::string directory = UserConfigDirectory();
  return directory.empty() ? std::string() : directory + store::kConfigFileName;
}

void MakeConfigDirectory(const std::string& configFile) {
  const auto slash = configFile.find_last_of('/');
  // A bare file name, or one whose only slash is the leading one, has no parent directory to
  // create.
  if (slash == std::string::npos || slash == 0) return;
  std::string failedPart;
  platform::CreateDirectories(configFile.substr(0, slash), failedPart);
}

std::string FindStartupConfig(const std::string& configOption) {
  if (!configOption.empty()) return platform::ExpandHome(configOption);
  if (platform::FileExists(store::kConfigFileName)) return store::kConfigFileName;
  const std::string user = UserStartupConfig();
  if (!user.empty() && platform::FileExists(user)) return user;
  return store::kConfigFileName;
}

} // namespace store
