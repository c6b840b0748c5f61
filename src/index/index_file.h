// Topic index files: one text file per book, two lines per topic.
#pragma once

#include <string>
#include <string_view>

namespace topics {

const char* IndexFileName(int book);  // 1 "calindex.dat", 2 "jorindex.dat", 3 "newindex.dat"
int LoadIndex(int book);   // DOS result code
int WriteIndex(int book);  // DOS result code

bool TopicOccursInBlocks(std::string_view topic, std::string_view block1, std::string_view block2);
bool TopicOccursInEntries(std::string_view topic);  // in the current DayPage

}  // namespace topics
