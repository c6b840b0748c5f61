// Topic index files: one text file per book, two lines per topic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/topic_state.h"

namespace topics {

// Where the mark of topic t (1..50) on day d (1..367) lies in a TopicDayMap.
inline std::size_t MapSlot(int topic, int day) {
  return static_cast<std::size_t>(topic - 1) * kDaysInMap + static_cast<std::size_t>(day - 1);
}

// An index file larger than this is treated as damaged, unread.
constexpr std::int64_t kMaxIndexBytes = 1 << 20;

int LoadIndex(int book); // DOS result code
// The book's index file is larger than kMaxIndexBytes: no index of ours, left unread.
bool IndexTooLarge(int book);
int WriteIndex(int book); // DOS result code
// The lines of an index file into index: names cut to 50 characters, nameless topics and
// topics past the 50th dropped, day numbers outside 1..lastDay and other words ignored.
void FillIndex(const std::vector<std::string>& lines, BookIndex& index, int lastDay);

bool TopicOccursInBlocks(std::string_view topic, std::string_view block1, std::string_view block2);
bool TopicOccursInEntries(std::string_view topic); // in the current DayPage

} // namespace topics
