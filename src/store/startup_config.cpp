/*
 * Reads, checks and writes the start-up file of data path, colour flag and six colours. Its lines
 * come either from the copy kept in shell::startup.ConfigLinesKept or straight from ConfigFile.
 * The colour lines are checked into a scratch array before they reach
 * colours::state.ConfiguredColours. Writing drops the kept copy, so a later read sees the new
 * file.
 */
#include "store/startup_config.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "state/colour_state.h"
#include "state/shell_state.h"

namespace store {

namespace {

// A colour byte as the screen takes it: 0 to 15, and 128 added to blink.
bool ParseColour(const std::string& line, int& colour) {
  // Only spaces are trimmed, not tabs, and a line of nothing but spaces is refused.
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = line.find_last_not_of(' ');
  const std::string digits = line.substr(first, last - first + 1);
  // At most three digits, so the value stays at 999 or below and cannot overflow.
  if (digits.size() > 3) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The blink bit is masked off before the range test: 143 gives 15 and is taken, 144 gives 16 and
  // 200 gives 72, both refused.
  if ((value & ~128) > 15) return false;
  colour = value;
  return true;
}

} // namespace

bool ReadStartupConfigLines(std::vector<std::string>& lines) {
  // The kept lines are appended to whatever the caller already has in lines, and the disk is not
  // touched.
  if (const auto& kept = shell::startup.ConfigLinesKept) {
    lines.insert(lines.end(), kept->begin(), kept->end());
    return true;
  }
  platform::TextFile file;
  if (file.OpenRead(shell::startup.ConfigFile) != platform::io::Ok) return false;
  std::string line;
  bool ok = true;
  while (!file.Eof()) {
    if (file.ReadLine(line) != platform::io::Ok) {
      ok = false;
      break;
    }
    // A last read at end of file that yields an empty string is not counted as a line, so a file
    // ending in a line break gains no empty line.
    if (file.Eof() && line.empty()) break;
    lines.push_back(line);
  }
  file.Close();
  return ok;
}

void KeepStartupConfig() {
  // Released first, so the read goes to disk; a failed read leaves nothing kept.
  ReleaseStartupConfig();
  std::vector<std::string> lines;
  if (ReadStartupConfigLines(lines)) shell::startup.ConfigLinesKept = std::move(lines);
}

void ReleaseStartupConfig() { shell::startup.ConfigLinesKept.reset(); }

bool ParseConfigColours(const std::vector<std::string>& lines, int colours[6]) {
  if (lines.size() <= 2) return false;
  for (std::size_t k = 0; k < 6 && k + 2 < lines.size(); ++k) {
    if (!ParseColour(lines[k + 2], colours[k])) return false;
  }
  return true;
}

void ReadConfigColours() {
  std::vector<std::string> lines;
  int values[6];
  // Parsed into a copy, so a bad line partway leaves ConfiguredColours unchanged.
  for (int k = 0; k < 6; ++k)
    values[k] = colours::state.ConfiguredColours[static_cast<std::size_t>(k)];
  if (!ReadStartupConfigLines(lines) || !ParseConfigColours(lines, values)) {
    shell::startup.ConfigInvalid = true;
    return;
  }
  for (int k = 0; k < 6; ++k)
    colours::state.ConfiguredColours[static_cast<std::size_t>(k)] = values[k];
}

std::string StartupConfigText() {
  std::string text = shell::startup.ConfiguredDataPath + "\r\n";
  text += shell::startup.ColourDisplay ? "c\r\n" : "m\r\n";
  for (int colour : colours::state.ConfiguredColours)
    text += std::to_string(colour) + "\r\n";
  return text;
}

int WriteStartupConfigFile() {
  // The kept lines are dropped even when the write then fails.
  ReleaseStartupConfig();
  return platform::WriteFileReplacing(shell::startup.ConfigFile, StartupConfigText());
}

} // namespace store
