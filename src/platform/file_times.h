// When a file was last changed.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Seconds since 1970-01-01 UTC of the file's last change; -1 when it cannot be read.
std::int64_t ModifiedTime(const std::string& path);

// The file's size and time of change to the nanosecond as text ("-" when it cannot be read,
// or is a link): equal texts say that the file was not changed in between.
std::string FileStamp(const std::string& path);

} // namespace platform
