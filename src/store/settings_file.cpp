/*
 * Reads and writes the user's settings file as "name = value" lines against the single table
 * kSettings. That table ties each name to its allowed words or number range, and to functions that
 * get and set console and search state. ReadSettingsFile applies what parses, collecting one
 * message per bad line, then keeps SettingsText of the resulting state in
 * shell::startup.SettingsKept. SaveSettingsWhenChanged writes only when SettingsText differs from
 * that copy, and updates the copy after a good write.
 */
#include "store/settings_file.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/files.h"
#include "state/console_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"

namespace store {

namespace {

// One setting: its name in the file, the words of its values by number (none for a plain
// number), the range of its numbers, and where it lives.
struct Setting {
  std::string_view name;
  // words[v] is the word for value v, so the words must stand at indexes lowest..highest. An empty
  // words[0] marks a plain number.
  std::array<std::string_view, 3> words;
  int lowest, highest;
  int (*get)();
  void (*set)(int);
};

constexpr Setting kSettings[] = {
    {"highlight",
     {"off", "on"},
     0,
     1,
     [] { return static_cast<int>(console::state.HighlightPrompts); },
     [](int v) { console::state.HighlightPrompts = v != 0; }},
    {"insert",
     {"off", "on"},
     0,
     1,
     [] { return static_cast<int>(console::state.InsertMode); },
     [](int v) { console::state.InsertMode = v != 0; }},
    {"menu-bar",
     {"off", "on"},
     0,
     1,
     [] { return static_cast<int>(console::state.MenuBarMode); },
     [](int v) { console::state.MenuBarMode = v != 0; }},
    {"search",
     {"plain", "line", "fuzzy"},
     0,
     2,
     [] { return search::options.BooleanMode; },
     [](int v) { search::options.BooleanMode = v; }},
    {"dump",
     {"off", "single", "double"},
     0,
     2,
     [] { return search::options.ExportMode; },
     [](int v) { search::options.ExportMode = v; }},
    {"print-hits",
     {"off", "on"},
     0,
     1,
     [] { return search::options.PrintMode; },
     [](int v) { search::options.PrintMode = v; }},
    {"printer-lines",
     {},
     7,
     255,
     [] { return static_cast<int>(search::options.PrinterLines); },
     [](int v) { search::options.PrinterLines = v; }},
};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string ValueText(const Setting& s, int value) {
  if (s.words[0].empty()) return std::to_string(value);
  return std::string(s.words[static_cast<std::size_t>(value)]);
}

std::string ValuesAllowed(const Setting& s) {
  // For example, printer-lines gives "7 to 255", and search gives "plain|line|fuzzy".
  if (s.words[0].empty()) return std::to_string(s.lowest) + " to " + std::to_string(s.highest);
  std::string list;
  for (int v = s.lowest; v <= s.highest; ++v)
    list += (list.empty() ? "" : "|") + std::string(s.words[static_cast<std::size_t>(v)]);
  return list;
}

// The number a value's text stands for; -1 when the setting has no such value.
int ValueOf(const Setting& s, std::string_view text) {
  if (!s.words[0].empty()) {
    for (int v = s.lowest; v <= s.highest; ++v)
      if (s.words[static_cast<std::size_t>(v)] == text) return v;
    return -1;
  }
  // At most three digits, so the number cannot overflow before the range check. "0255" is refused
  // though its value is in range, and "300" parses but fails printer-lines' 255.
  if (text.empty() || text.size() > 3) return -1;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number >= s.lowest && number <= s.highest ? number : -1;
}

// "" when the line was taken (or is a comment), else what is wrong with it.
std::string TakeLine(std::string_view line) {
  line = Trimmed(line);
  // Blank lines and lines that start with # are passed over without a problem.
  if (line.empty() || line.front() == '#') return {};
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return "not \"name = value\"";
  const std::string_view name = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  // A name that is not matched exactly gives "unknown setting". A name repeated is applied again,
  // so the last line wins.
  for (const Setting& s : kSettings) {
    if (s.name != name) continue;
    const int number = ValueOf(s, value);
    if (number < 0)
      return "\"" + std::string(value) + "\" is no value of " + std::string(name) + " (" +
             ValuesAllowed(s) + ")";
    s.set(number);
    return {};
  }
  return "unknown setting \"" + std::string(name) + "\"";
}

} // namespace

std::string UserSettingsFile() {
  const std::string directory = UserConfigDirectory();
  return directory.empty() ? std::string() : directory + "settings";
}

void ParseSettings(const std::string& text, std::vector<std::string>& problems) {
  std::istringstream lines(text);
  std::string line;
  // Numbers count every line, comments and blanks too, so a message points at the file's own line.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (std::string why = TakeLine(line); !why.empty())
      problems.push_back("line " + std::to_string(number) + ": " + why);
  }
}

std::string SettingsText() {
  std::string text = "# kal's settings: the choices made in the program, kept for its next start\n";
  for (const Setting& s : kSettings)
    text += std::string(s.name) + " = " + ValueText(s, s.get()) + "\n";
  return text;
}

void ReadSettingsFile(const std::string& path, std::vector<std::string>& problems) {
  std::ifstream file(path, std::ios::binary);
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    // A stream that opened but failed mid-read is reported and not parsed. A path that exists but
    // will not open (a directory, say) is reported below, while a missing file silently means no
    // settings.
    if (file.bad()) {
      problems.push_back("cannot be read");
    } else {
      ParseSettings(text.str(), problems);
    }
  } else if (platform::FileExists(path) || platform::DirectoryExists(path)) {
    problems.push_back("cannot be read");
  }
  // What the file says now, so that only a change the user makes is written back.
  shell::startup.SettingsKept = SettingsText();
}

int SaveSettingsWhenChanged(const std::string& path) {
  const std::string text = SettingsText();
  // Returns 0 without touching the disk when the state equals what was read or last saved.
  if (text == shell::startup.SettingsKept) return 0;
  MakeConfigDirectory(path);
  const int code = platform::WriteFileReplacing(path, text);
  if (code == 0) shell::startup.SettingsKept = text;
  return code;
}

void KeepUserSettings() {
  const std::string& path = shell::startup.SettingsFile;
  if (path.empty()) return;
  // A failed write leaves SettingsKept as it was, so the text still differs and a later call tries
  // again.
  if (SaveSettingsWhenChanged(path) != 0)
    shell::startup.SettingsNotice = "Settings not kept: cannot write " + path;
}

} // namespace store
