/*
 * Handles the files of a vdir directory. It names a file from a UID, lists and reads every ".ics"
 * file whole along with its content hash, writes and removes single files, and clears away
 * temporaries left by writers that died. ReadVdir keeps going past files it cannot use and records
 * them as problems, so one bad file does not stop a listing. The temporary-name parser recognises
 * ".NAME.ics.PID.N" names, and the cleanup reads the writer's process number from them.
 */
#include "cli/vdir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "cli/content_hash.h"
#include "cli/year_data.h"
#include "platform/files.h"

namespace cli {
namespace {

constexpr std::string_view kExtension = ".ics";

// The empty UID is refused here, so its file name is always hashed.
bool IsSafeUid(const std::string& uid) {
  return !uid.empty() && std::all_of(uid.begin(), uid.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-' || c == '+';
  });
}

// The process number in a temporary's name ".NAME.PID.N", or 0 when it is none of those.
long TemporaryOwner(const std::string& name) {
  // Worked through for ".abc.ics.4321.7": the last dot comes before "7" and the one before that
  // comes before "4321". The text between the leading dot and that dot is "abc.ics", which ends in
  // ".ics", so the result is 4321.
  if (name.size() < 2 || name[0] != '.') return 0;
  const std::size_t serialDot = name.find_last_of('.');
  if (serialDot == std::string::npos || serialDot == 0) return 0;
  const std::size_t pidDot = name.find_last_of('.', serialDot - 1);
  // A dot at index 0 means there is no NAME part, as in ".123.4", so the name is not a temporary.
  if (pidDot == std::string::npos || pidDot == 0) return 0;
  const std::string before = name.substr(1, pidDot - 1);
  if (!before.ends_with(kExtension)) return 0;
  const std::string pid = name.substr(pidDot + 1, serialDot - pidDot - 1);
  const std::string serial = name.substr(serialDot + 1);
  auto digits = [](const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(pid) || !digits(serial)) return 0;
  return std::atol(pid.c_str());
}

} // namespace

std::string VdirFileName(const std::string& uid) {
  // A UID with any other character, or an empty one, is named by the first 32 characters of its
  // ContentHash.
  return (IsSafeUid(uid) ? uid : ContentHash(uid).substr(0, 32)) + std::string(kExtension);
}

bool ReadVdir(const std::string& dir, VdirListing& listing, std::string& why) {
  listing = VdirListing{};
  if (!platform::DirectoryExists(dir)) {
    why = "no directory " + Printable(dir);
    return false;
  }
  std::vector<std::string> names = platform::RegularFileNames(dir);
  // Sorting gives files the name order the header promises, whatever order the directory returns.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name[0] == '.' || !name.ends_with(kExtension)) continue;
    VdirFile file;
    file.name = name;
    std::int64_t size = 0;
    // The read is capped, and size reports the file's true size, so a larger file is caught below
    // and reported instead of being kept cut short.
    const int rc =
        platform::ReadWholeFile(dir + "/" + name, kMostVdirFileBytes, file.contents, size);
    if (rc != platform::io::Ok) {
      listing.problems.push_back({name, "cannot be read: " + ResultText(rc)});
    } else if (size > kMostVdirFileBytes) {
      listing.problems.push_back({name, "is too big (" + std::to_string(size) + " bytes)"});
    } else {
      file.hash = ContentHash(file.contents);
      listing.files.push_back(std::move(file));
    }
  }
  // True even when every file landed in problems. Only a missing directory makes the call fail.
  return true;
}

int WriteVdirFile(const std::string& dir, const std::string& name, const std::string& contents) {
  return platform::WriteFileReplacing(dir + "/" + name, contents);
}

int RemoveVdirFile(const std::string& dir, const std::string& name) {
  const int rc = platform::DeleteFile(dir + "/" + name);
  // A file that is already gone counts as removed, so repeating a removal after a stopped run does
  // not fail.
  return rc == platform::io::FileNotFound ? platform::io::Ok : rc;
}

void RemoveDeadTemporaries(const std::string& dir) {
  for (const std::string& name : platform::RegularFileNames(dir)) {
    const long owner = TemporaryOwner(name);
    // Ours too: none of this run's is made yet, so one with our number is an earlier run's.
    if (owner > 0 && (owner == ::getpid() || !platform::ProcessExists(owner))) {
      platform::DeleteFile(dir + "/" + name);
    }
  }
}

} // namespace cli
