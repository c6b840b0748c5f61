// A mark beside the year files that says the topic indexes match the day pages on the disk, so
// that a start need not read every page to bring them up to date. It holds the size and time of
// change of the six day files and the three index files as they were when it was made: a file
// changed since (by any program) makes it void. A page save that may change topic marks
// removes it first, on the disk, so a power cut that kept the page but lost the page file's
// new time cannot leave a mark that claims too much.
#pragma once

#include <string>
#include <vector>

namespace store {

// Hidden, so no directory listing shows it.
constexpr const char* kIndexMarkName = ".kalindexes";

// True when the mark is there and every file is as it records.
bool IndexesMarkedCurrent(const std::string& dataPath);
// The same, with the mark's text: "" when it is missing or void.
std::string CurrentIndexMark(const std::string& dataPath);

// Makes the mark for the files as they are now. Not synced: a mark lost costs a catch-up.
void MarkIndexesCurrent(const std::string& dataPath);

// Makes the mark again after a run that found it current (marked, from CurrentIndexMark) and
// then changed only the files named in changed: their stamps are taken afresh, the others are
// kept as they were found, so no other file is looked at again. A file another program changed
// in between keeps the stamp it had, and so voids the mark. Not synced either.
void RemarkIndexesCurrent(const std::string& dataPath, const std::string& marked,
                          const std::vector<std::string>& changed);

// Removes the mark, on the disk, when it is there. A DOS result code.
int UnmarkIndexesCurrent(const std::string& dataPath);

} // namespace store
