// Tests that a directory can be written by creating and removing a fresh file in it.
#pragma once

#include <string>

namespace platform {

// 0 when a file can be created in directory (which ends in "/"), else the DOS result code.
int ProbeWritable(const std::string& directory);

} // namespace platform
