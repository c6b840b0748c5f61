// Lines as the text file reader gives them: LF ends a line, a CR before it is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

inline std::vector<std::string> TextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

} // namespace fuzzing
