// A directory as a disk would keep it across a crash. After Watch(), every sync the file
// services report is followed: a file's sync puts its bytes on the disk (by inode, so a file
// renamed later keeps them), a directory's sync puts its names. Two ends of a process:
//   Kill()     the process died, the machine ran on: every write stays, synced or not;
//   PowerCut() the machine stopped: the directory goes back to what was synced. A name holds
//              the bytes its file had at its last sync; a file never synced holds what it had
//              when Watch() began, or nothing if it is new. Torn: the writes since then reached
//              the disk in part (the first half of the bytes they changed), not at all.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>

namespace testing_support {

class CrashDisk {
public:
  // Follows the syncs in directory ("/"-ended) from now on; the files as they are now are
  // taken as on the disk.
  void Watch(const std::string& directory);
  void Kill() const;
  enum class Writes { Lost, Torn };
  void PowerCut(Writes unsynced);
  ~CrashDisk();

private:
  static void OnSync(const std::string& path, bool directory);
  std::string directory_;
  std::map<ino_t, std::string> synced_; // bytes on the disk, by inode
  std::map<std::string, ino_t> names_;  // the names on the disk
};

} // namespace testing_support
