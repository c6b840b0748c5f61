// The edit commands on the current day page.
#pragma once

#include <string>

namespace daypage {

void AddEntries(int fromClip);
void InsertBefore(int position);
void ReplaceEntry(int number);
void DeleteEntry(int number);
void MoveEntry(int number, int target);
void HighlightEntry(int number);
// Returns 13 when an entry was chosen, 27 on cancel or a navigation key.
char ItemSelector(const std::string& title, int left, int top, int limit, int& selected,
                  std::string& key);

} // namespace daypage
