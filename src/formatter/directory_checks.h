// The two checks made before anything is written: that a file can be created and removed in
// the target directory, and that its filesystem has room for a year.
#pragma once

#include <cstdint>
#include <string>

namespace formatter {

constexpr std::int64_t kFreeSpaceNeeded = 600000;

enum class ProbeResult { Writable, CannotCreate, CannotDelete };

// The first of the year's file names in dir ("/"-ended) that is a symbolic link, or "" when
// none is: a year file is never written through a link.
std::string LinkedYearFile(const std::string& dir);

// True when a kal has the year in dir open: its files are not to be replaced under it. The
// lock taken to find out is held until VSK ends.
bool YearOpenInKal(const std::string& dir, long& holderPid);

// Creates a fresh file (a unique "pivextst" name, never an existing file) in dir ("/"-ended)
// and removes it again.
ProbeResult ProbeDirectory(const std::string& dir);

// The free space of the filesystem holding dir; tests replace it to play a full disk.
inline std::int64_t (*FreeSpaceOf)(const std::string& dir) = nullptr;

// True when the directory's filesystem reports at least kFreeSpaceNeeded bytes free.
bool EnoughFreeSpace(const std::string& dir);

} // namespace formatter
