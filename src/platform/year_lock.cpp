#include "platform/year_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace platform {
namespace {

struct HeldLock {
  int fd = -1;
  std::string dataPath;
};

HeldLock& Held() {
  static HeldLock held;
  return held;
}

} // namespace

int LockYear(const std::string& dataPath, long& holderPid) {
  holderPid = 0;
  const std::string path = dataPath + "calendy.dat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return OpenReadErrorCode(errno, path);
  auto& held = Held();
  if (held.fd >= 0) {
    // The same file already locked by us: a second flock on a new description would conflict
    // with our own, so keep the one we have.
    struct stat ours {
    }, theirs{};
    if (::fstat(held.fd, &ours) == 0 && ::fstat(fd, &theirs) == 0 && ours.st_dev == theirs.st_dev &&
        ours.st_ino == theirs.st_ino) {
      ::close(fd);
      held.dataPath = dataPath;
      return io::Ok;
    }
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      holderPid = YearLockHolder(path);
      return io::LockViolation;
    }
    return io::DriveNotReady;
  }
  UnlockYear();
  held.fd = fd;
  held.dataPath = dataPath;
  return io::Ok;
}

int LockYearFile(RecordFile& calendar, const std::string& dataPath, long& holderPid) {
  holderPid = 0;
  const int rc = calendar.LockExclusive();
  if (rc == io::LockViolation) holderPid = YearLockHolder(dataPath + "calendy.dat");
  return rc;
}

void UnlockYear() {
  auto& held = Held();
  if (held.fd >= 0) ::close(held.fd); // closing the last descriptor releases the flock
  held.fd = -1;
  held.dataPath.clear();
}

const std::string& LockedYearPath() { return Held().dataPath; }

long YearLockHolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // Lines such as "3: FLOCK  ADVISORY  WRITE 4242 08:01:131090 0 EOF"; a waiting lock has "->"
  // after the number and is not the holder.
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string number, kind, mode, access, device;
    long pid = 0;
    if (!(words >> number >> kind)) continue;
    if (kind == "->" || kind != "FLOCK") continue;
    if (!(words >> mode >> access >> pid >> device)) continue;
    if (access != "WRITE") continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode == st.st_ino && major == ::major(st.st_dev) && minor == ::minor(st.st_dev))
      return pid;
  }
  return 0;
}

} // namespace platform
