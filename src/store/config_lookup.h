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

// The user's own directory of kal's files: $XDG_CONFIG_HOME/kalmote/, or
// $HOME/.config/kalmote/ when XDG_CONFIG_HOME is unset or not absolute; empty when neither is
// known.
std::string UserConfigDirectory();

// kalmote/ under the directory the XDG variable names (absolute only), else under
// $HOME/homeDefault; empty when neither is usable.
std::string KalmoteDirectoryUnder(const char* xdgVariable, const char* homeDefault);

// The user's own start-up file: calnew2.cfg in that directory; empty when it is unknown.
std::string UserStartupConfig();

} // namespace store
