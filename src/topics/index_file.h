// Topic index files: one text file per book, two lines per topic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/topic_state.h"

namespace topics {

// Where the mark of topic t (1..50) on day d (1..367) lies in a TopicDayMap.
inline std::size_t MapSlot(int topic, int day) {
  return static_cast<std::size_t>(topic - 1) * kDaysInMap + static_cast<std::size_t>(day - 1);
}

// Every mark of a map cleared, without touching its pages: a fresh map stays unfaulted.
inline void ClearMarks(BookIndex::DayMap& map) {
  platform::ZeroedPages<unsigned char>::Zero(map.data(), map.capacity());
}

// An index file larger than this is treated as damaged, unread.
constexpr std::int64_t kMaxIndexBytes = 1 << 20;

int LoadIndex(int book); // DOS result code
// The book's index file is larger than kMaxIndexBytes: no index of ours, left unread.
bool IndexTooLarge(int book);
int WriteIndex(int book); // DOS result code
// The bytes of an index file into index: names cut to 50 characters (the whole line kept in
// LongName), nameless topics passed over, day numbers outside 1..lastDay and other words
// ignored. The bytes after the 50th topic are kept whole in KeptTail, unread.
void FillIndex(std::string_view text, BookIndex& index, int lastDay);
// The file's bytes for index: two lines ended by CR LF per topic, then the kept tail.
std::string IndexText(const BookIndex& index);
// The name line of topic t as the file has it: the whole long name while the topic is the one
// read, else the name in use.
const std::string& NameLineOf(const BookIndex& index, int topic);
// Every topic's days forgotten, those kept beyond the 50th as well: the topics of a new year.
void ForgetDays(BookIndex& index);

bool TopicOccursInBlocks(std::string_view topic, std::string_view block1, std::string_view block2);
bool TopicOccursInEntries(std::string_view topic); // in the current DayPage

} // namespace topics
