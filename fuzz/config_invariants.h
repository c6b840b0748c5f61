// What must hold for a calnew2.cfg of any bytes: its colour lines and its data path as the
// start-up reads them. Shared by the fuzz target and the unit test that replays its inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/data_path.h"
#include "store/startup_config.h"
#include "text_lines.h"

namespace fuzzing {

// "" when every invariant holds, else what broke.
inline std::string ConfigInvariantViolation(std::string_view input) {
  const std::vector<std::string> lines = TextLines(input);
  int colours[6] = {0, 5, 6, 1, 14, 15};
  if (store::ParseConfigColours(lines, colours)) {
    for (int colour : colours) {
      if (colour < 0 || (colour & ~128) > 15) return "colour accepted out of range";
    }
  }
  if (lines.empty()) return "";
  const std::string& line = lines[0];
  if (!store::DataPathProblem(line).empty()) return "";
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "control byte accepted in the data path";
  }
  const std::string path = store::NormalizeDataPath(line);
  if (path.empty()) return line.find_first_not_of(' ') == std::string::npos ? "" : "path lost";
  if (path.back() != '/') return "path without its final slash";
  const auto first = line.find_first_not_of(' ');
  const std::string typed = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (typed[0] != '~' && path.compare(0, typed.size(), typed) != 0) return "path cut or changed";
  return "";
}

} // namespace fuzzing
