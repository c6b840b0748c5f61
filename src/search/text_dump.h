// The text dump: every hit a search lists, also written as a line of "caldump.txt" in a
// directory the user names. The file is written under a hidden temporary name and takes its
// real name only when it is complete and on the disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace search {

// Asks for the directory (an absolute path or one beginning with "~", up to 255 characters)
// until it is usable or the user gives up. On success directory ends in "/" (with "~"
// expanded); aborted is set by an empty answer, Esc or "A" at an error, or a jump command.
void AskDumpDirectory(std::string& directory, bool& aborted);

// Starts a new dump in directory. False when the file cannot be made; the message then stays
// beside the start month for the rest of the search.
bool OpenDump(const std::string& directory);

// The dump line of a hit, without its line end: "06/05/90     (appoint)      " and the slot.
std::string DumpLineText(int year, int month, int day, std::string_view book,
                         std::string_view slot);

// Slots that are never dumped: the end marker, a lone "*" and a blank slot.
bool DumpSkipsSlot(std::string_view slot);

// Appends the hit's line (and an empty one when double-spaced) and counts its bytes.
// Returns the file's result code.
int DumpLine(int month, int day, std::string_view slot);

// Puts the dump on the disk and gives it its name; a failure leaves no "caldump.txt" of this
// search. Returns the file's result code (Ok when no dump was open).
int CloseDump();
// Drops an unfinished dump after a write error: the temporary file goes, nothing is renamed.
void DiscardDump();
bool DumpOpen();

// Bytes the dump may still use before the search must stop.
std::int64_t DumpSpaceLeft();

} // namespace search
