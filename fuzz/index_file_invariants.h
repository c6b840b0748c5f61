// What must hold for an index file of any bytes once it is loaded. Shared by the fuzz target
// and the unit test that replays its inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/topic_state.h"
#include "topics/index_file.h"

namespace fuzzing {

// Lines as the text file reader gives them: LF ends a line, a CR before it is dropped.
inline std::vector<std::string> IndexLines(std::string_view bytes) {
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

// "" when every invariant holds, else what broke. The first byte chooses the leap flag.
inline std::string IndexInvariantViolation(std::string_view input) {
  const int leap = !input.empty() && (input[0] & 1) ? 1 : 0;
  const int lastDay = 365 + leap;
  topics::BookIndex index;
  topics::FillIndex(IndexLines(input), index, lastDay);
  if (index.TopicCount < 0 || index.TopicCount > topics::kMaxTopics) return "topic count";
  for (int t = 1; t <= topics::kMaxTopics; ++t) {
    const std::string& name = index.IndexTopic[static_cast<std::size_t>(t)];
    if (t <= index.TopicCount && (name.empty() || name.size() > 50)) return "topic name";
    for (int d = 1; d <= topics::kDaysInMap; ++d) {
      const unsigned char mark =
          index.TopicDayMap[static_cast<std::size_t>((t - 1) * topics::kDaysInMap + d - 1)];
      if (mark > 1) return "map byte";
      if (mark == 1 && (t > index.TopicCount || d > lastDay)) return "day outside the year";
    }
  }
  return "";
}

} // namespace fuzzing
