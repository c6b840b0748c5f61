// The topic index of each book, held in memory for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace topics {

constexpr int kMaxTopics = 50;
constexpr int kDaysInMap = 367;

struct BookIndex {
  int TopicCount = 0;                                 // 0 to 50
  std::array<std::string, kMaxTopics + 1> IndexTopic; // names [1..50], up to 50 characters
  std::vector<unsigned char> TopicDayMap =
      std::vector<unsigned char>(kMaxTopics * kDaysInMap, 0); // (t-1)*367 + (d-1)
};

struct IndexState {
  std::array<BookIndex, 3> Books; // 0 appointments, 1 journal, 2 diary
  int CurrentBook = 1;            // 1..3
};
inline IndexState state;

} // namespace topics
