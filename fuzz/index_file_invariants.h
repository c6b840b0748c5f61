// What must hold for an index file of any bytes once it is loaded. Shared by the fuzz target
// and the unit test that replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "state/topic_state.h"
#include "topics/index_file.h"

namespace fuzzing {

// "" when every invariant holds, else what broke. The first byte chooses the leap flag.
inline std::string IndexInvariantViolation(std::string_view input) {
  const int leap = !input.empty() && (input[0] & 1) ? 1 : 0;
  const int lastDay = 365 + leap;
  topics::BookIndex index;
  topics::FillIndex(input, index, lastDay);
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
  // What is not used is kept whole, and what is written reads back as the same index.
  if (!input.ends_with(index.KeptTail)) return "kept tail";
  const std::string written = topics::IndexText(index);
  if (!written.ends_with(index.KeptTail)) return "tail not written";
  topics::BookIndex again;
  topics::FillIndex(written, again, lastDay);
  if (again.TopicCount != index.TopicCount || again.IndexTopic != index.IndexTopic ||
      again.LongName != index.LongName || again.TopicDayMap != index.TopicDayMap ||
      again.KeptTail != index.KeptTail || again.TopicsBeyond != index.TopicsBeyond) {
    return "written index reads back otherwise";
  }
  return "";
}

} // namespace fuzzing
