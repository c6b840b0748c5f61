// A mark beside the year files that says the topic indexes match the day pages on the disk, so
// that a start need not read every page to bring them up to date. It holds the size and time of
// change of the six day files and the three index files as they were when it was made: a file
// changed since (by any program) makes it void. A page save that may change topic marks
// removes it first, on the disk, so a power cut that kept the page but lost the page file's
// new time cannot leave a mark that claims too much.
#pragma once

#include <string>

namespace store {

// Hidden, so no directory listing shows it.
constexpr const char* kIndexMarkName = ".kalindexes";

// True when the mark is there and every file is as it records.
bool IndexesMarkedCurrent(const std::string& dataPath);

// Makes the mark for the files as they are now. Not synced: a mark lost costs a catch-up.
void MarkIndexesCurrent(const std::string& dataPath);

// Removes the mark, on the disk, when it is there. A DOS result code.
int UnmarkIndexesCurrent(const std::string& dataPath);

} // namespace store
