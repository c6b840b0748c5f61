// Whether two names reach the same file: by device and inode, whatever the spelling (relative,
// through "..", a symbolic or a hard link).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Both names exist (links followed) and are one file.
bool SameFile(const std::string& a, const std::string& b);

// Where a write to path lands: the symbolic links in the last part of the name followed (a
// dangling one to the name it would create), at most a few levels deep. Relative targets are
// taken from the link's directory. Path itself when it is no link.
std::string WrittenPath(const std::string& path);

// The size of a regular file named by path itself (no link followed); -1 for anything else.
std::int64_t RegularFileSize(const std::string& path);

// The directory part of a path ("." when it has none, "/" for a file at the root).
std::string DirectoryOf(const std::string& path);

// The last part of a path.
std::string NameOf(const std::string& path);

} // namespace platform
