// The choices a user makes that last from one run to the next: the highlight question, insert
// mode, the menu bar, and the search, dump and print settings. Kept in a small text file of
// "name = value" lines, $XDG_CONFIG_HOME/kalmote/settings (~/.config/kalmote/settings), beside
// the user's calnew2.cfg, whose format and meaning stay as they are. Without the file every
// setting starts as on a first run.
#pragma once

#include <string>
#include <vector>

namespace store {

// The user's settings file; "" when neither XDG_CONFIG_HOME nor HOME is known.
std::string UserSettingsFile();

// Takes the settings from the file's text. A line that is damaged, names no setting or holds a
// value the setting cannot take is left out, and described in problems ("line 3: ...");
// blank lines and lines beginning with "#" are comments.
void ParseSettings(const std::string& text, std::vector<std::string>& problems);

// The file's text for the settings as they are now.
std::string SettingsText();

// Reads the file at path into the settings (a missing file changes nothing); the problems found
// are described as above, and a file that cannot be read as one problem.
void ReadSettingsFile(const std::string& path, std::vector<std::string>& problems);

// Writes the settings to path when they differ from what was last read from it or written to
// it, replacing the file in one step (a temporary ".settings.<pid>.<n>" beside it, then a
// rename), its directory made where missing. A DOS result code; 0 when nothing had to be written.
int SaveSettingsWhenChanged(const std::string& path);

// Between commands: writes the settings to the file start-up read them from (none in tests) when
// the user changed one. A failed write is said on the status screen and tried again next time.
void KeepUserSettings();

} // namespace store
