// Topic index files: one text file per book, two lines per topic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/topic_state.h"

namespace topics {

const char* IndexFileName(int book); // 1 "calindex.dat", 2 "jorindex.dat", 3 "newindex.dat"
int LoadIndex(int book);             // DOS result code
int WriteIndex(int book);            // DOS result code
// The lines of an index file into index: names cut to 50 characters, nameless topics and
// topics past the 50th dropped, day numbers outside 1..lastDay and other words ignored.
void FillIndex(const std::vector<std::string>& lines, BookIndex& index, int lastDay);

bool TopicOccursInBlocks(std::string_view topic, std::string_view block1, std::string_view block2);
bool TopicOccursInEntries(std::string_view topic); // in the current DayPage

} // namespace topics
