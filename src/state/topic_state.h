// The topic index of each book, held in memory for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/zeroed_pages.h"

namespace topics {

constexpr int kMaxTopics = 50;
constexpr int kDaysInMap = 367;

struct BookIndex {
  int TopicCount = 0;                                 // 0 to 50
  std::array<std::string, kMaxTopics + 1> IndexTopic; // names [1..50], up to 50 characters
  // The mark of topic t on day d at (t-1)*367 + (d-1); all zeros at first, of a fixed size.
  using DayMap = std::vector<unsigned char, platform::ZeroedPages<unsigned char>>;
  DayMap TopicDayMap = DayMap(kMaxTopics * kDaysInMap);
  // What the file held beyond what kal uses, so that writing the index back loses none of it:
  // the whole name line of a topic whose name is longer than 50 characters ("" for the others),
  // and the file's bytes after the 50th topic, with the number of named topics among them.
  std::array<std::string, kMaxTopics + 1> LongName;
  std::string KeptTail;
  int TopicsBeyond = 0;
};

struct IndexState {
  std::array<BookIndex, 3> Books; // 0 appointments, 1 journal, 2 diary
  int CurrentBook = 1;            // 1..3
  // The index file each book's cut was told of (topics beyond the 50th, names cut to 50): told
  // once per file and run, not again at each reload by the index utility.
  std::array<std::string, 3> CutToldFor;
};
inline IndexState state;

} // namespace topics
