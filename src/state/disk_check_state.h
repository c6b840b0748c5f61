// The data directory the disk check reads, bound again whenever the data directory may have
// changed.
#pragma once

#include <string>

namespace dialogue {

struct DiskCheckState {
  std::string DiskCheckDirectory = "./";
};
inline DiskCheckState diskCheck;

} // namespace dialogue
