/*
 * Holds a picture of the watched directory as a disk would keep it: names_ maps each file name to
 * its inode, and synced_ maps each inode to the bytes of its last sync. Watch fills both maps from
 * the files as they are now and hooks OnSync to the file services through one file-scope pointer,
 * so only the CrashDisk that watched last follows syncs. PowerCut unhooks and then rewrites the
 * directory from the maps; Kill only unhooks.
 */
#include "crash_disk.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "test_support.h"

namespace testing_support {
namespace {

// OnSync is static and gets no object, so it reaches the watching CrashDisk through this pointer;
// PowerCut and the destructor clear it.
CrashDisk* watching = nullptr;

// lstat does not follow symlinks; a failed lstat gives inode 0.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

void CrashDisk::Watch(const std::string& directory) {
  directory_ = directory;
  synced_.clear();
  names_.clear();
  // Only regular files count, and each one present now is taken as already synced.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const ino_t inode = InodeOf(path);
    names_[entry.path().filename().string()] = inode;
    synced_[inode] = FileBytes(path);
  }
  watching = this;
  platform::ObserveSyncs(&CrashDisk::OnSync);
}

void CrashDisk::OnSync(const std::string& path, bool directory) {
  if (watching == nullptr) return;
  CrashDisk& disk = *watching;
  if (directory) {
    // The appended "/" lets a directory path given without its final slash match directory_, which
    // ends in "/". A sync of any other directory is ignored.
    if (std::filesystem::path(path + "/") != std::filesystem::path(disk.directory_)) return;
    // A directory sync replaces the whole name map, so names removed or renamed since the last one
    // drop out.
    disk.names_.clear();
    for (const auto& entry : std::filesystem::directory_iterator(disk.directory_)) {
      if (entry.is_regular_file())
        disk.names_[entry.path().filename().string()] = InodeOf(entry.path().string());
    }
  } else {
    // Bytes are keyed by inode, so they follow the file when it is later renamed.
    disk.synced_[InodeOf(path)] = FileBytes(path);
  }
}

// Every write stays on disk; following syncs simply stops.
void CrashDisk::Kill() const { platform::ObserveSyncs(nullptr); }

namespace {

// The synced bytes with the first half of what the unsynced ones changed.
std::string Torn(const std::string& synced, const std::string& now) {
  // first is the first differing byte and end is one past the last, and bytes before their
  // midpoint come from now. For example, synced "abcdef" and now "abXYZf" give first 2, end 5,
  // half 3, and the result "abXdef".
  const std::size_t longest = std::max(synced.size(), now.size());
  // Past its end a string reads as '\0', so a file that grew or shrank still compares byte for
  // byte.
  const auto at = [](const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  std::size_t first = 0, end = longest;
  while (first < longest && at(synced, first) == at(now, first))
    ++first;
  while (end > first && at(synced, end - 1) == at(now, end - 1))
    --end;
  const std::size_t half = first + (end - first) / 2;
  std::string torn = synced;
  // Grows the copy with '\0' only as far as the bytes it takes from now; synced "" and now "abcd"
  // give "ab".
  if (torn.size() < std::min(half, now.size())) torn.resize(std::min(half, now.size()));
  for (std::size_t i = first; i < half && i < now.size(); ++i)
    torn[i] = now[i];
  return torn;
}

} // namespace

void CrashDisk::PowerCut(Writes unsynced) {
  platform::ObserveSyncs(nullptr);
  watching = nullptr;
  // The current bytes by inode, which only the Torn case uses.
  std::map<ino_t, std::string> now;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    if (entry.is_regular_file()) now[InodeOf(entry.path().string())] = FileBytes(entry.path());
  }
  // What each name's inode holds on the disk, worked out before any file is changed back.
  std::map<std::string, std::string> contents;
  for (const auto& [name, inode] : names_) {
    const auto kept = synced_.find(inode);
    // An inode a directory sync named but no file sync recorded comes back empty.
    std::string bytes = kept != synced_.end() ? kept->second : std::string();
    const auto current = now.find(inode);
    // Torn needs the inode to exist now; if it is gone, the synced bytes stay whole.
    if (unsynced == Writes::Torn && current != now.end()) bytes = Torn(bytes, current->second);
    contents[name] = bytes;
  }
  // Names no sync recorded are removed, as a power cut loses them.
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    if (entry.is_regular_file() && !names_.contains(entry.path().filename().string()))
      std::filesystem::remove(entry.path());
  }
  // Every recorded name is rewritten, so a file deleted since its sync comes back.
  for (const auto& [name, bytes] : contents)
    PutFileBytes(directory_ + name, bytes);
}

CrashDisk::~CrashDisk() {
  // Only the CrashDisk being followed unhooks, so destroying an older one leaves a newer one's
  // hook in place.
  if (watching == this) {
    watching = nullptr;
    platform::ObserveSyncs(nullptr);
  }
}

} // namespace testing_support
