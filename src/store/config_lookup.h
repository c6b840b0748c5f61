// Which calnew2.cfg kal reads: the one named on the command line, else the one in the
// directory kal is started in, else the user's own in $XDG_CONFIG_HOME/kalmote/ (default
// ~/.config/kalmote/). With none of them, the start directory's name is given: the first-run
// dialog writes it there.
#pragma once

#include <string>

namespace store {

// configOption: the file of --config, or empty.
std::string FindStartupConfig(const std::string& configOption = {});

// The directory a start-up file is to be written in, made with its parents where it is missing
// (a --config file in a new ~/.config/kalmote/). When it cannot be made, the write that follows
// fails and says so.
void MakeConfigDirectory(const std::string& configFile);

// The user's own start-up file: $XDG_CONFIG_HOME/kalmote/calnew2.cfg, or
// $HOME/.config/kalmote/calnew2.cfg when XDG_CONFIG_HOME is unset or not absolute; empty when
// neither is known.
std::string UserStartupConfig();

} // namespace store
