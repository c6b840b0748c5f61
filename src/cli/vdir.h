// A vdir as other calendar programs keep one: a directory of ".ics" files, each holding one
// calendar component and named by its UID. Only the files are handled here; what they say is
// read elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// A file bigger than this holds no single entry of ours: it is skipped, not read.
constexpr std::int64_t kMostVdirFileBytes = 1 << 20;

// The file name of a component: its UID where that holds only letters, digits and "_ . - +",
// else a hash of the UID (a UID may hold "/" or anything else), with ".ics" after it.
std::string VdirFileName(const std::string& uid);

struct VdirFile {
  std::string name;     // within the vdir
  std::string contents; // every byte
  std::string hash;     // of the contents
};
struct VdirProblem {
  std::string name;
  std::string why;
};
struct VdirListing {
  std::vector<VdirFile> files;       // sorted by name
  std::vector<VdirProblem> problems; // files that could not be read
};

// The ".ics" files of the vdir, dot-files left out (a writer's temporaries are dot-files).
// False, with why, when the directory cannot be read at all.
bool ReadVdir(const std::string& dir, VdirListing& listing, std::string& why);

// A file written whole or not at all, under a temporary dot-file name until it is complete.
int WriteVdirFile(const std::string& dir, const std::string& name, const std::string& contents);
int RemoveVdirFile(const std::string& dir, const std::string& name);

// Removes the temporaries a writer killed in the middle left behind (its process gone, or
// this process before its first write: an earlier run that had the same number).
void RemoveDeadTemporaries(const std::string& dir);

} // namespace cli
