/*
 * Wraps POSIX file calls so that callers see DOS-style result codes from io: record files read and
 * written in fixed-size records at a tracked position, buffered text files read by line or whole,
 * and whole-file and directory operations. Each operation first asks Faulted, which consults one
 * shared FaultHook; tests use it to fail the nth call of a kind, to stop all file changes from a
 * given call as a crash would, to fake free space and to observe syncs. errno values are turned
 * into codes by FromErrno, which weighs what the failing call was doing. A RecordFile or TextFile
 * must be opened or created before reading or writing; otherwise its calls return FileNotOpen.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// What the failing call was doing: the same errno means different DOS codes for each.
enum class Doing { OpenRead, OpenWrite, Read, Write, Remove };

// One pending injected failure: the operation kind, how many more calls of that kind until it
// fires, and the code returned then.
struct Fault {
  FileOp op;
  int remaining;
  int code;
};

// Process-wide test state shared by every call in this file; ClearFaults resets all of it.
struct FaultHook {
  std::vector<Fault> faults;
  std::optional<std::int64_t> freeSpace;
  int changes = 0; // file-changing calls counted
  int crashAt = 0; // the call from which none takes effect; 0 for none
  void (*syncObserver)(const std::string&, bool) = nullptr;
};

FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}

// Open, Seek, Read, Close and List do not count toward a crash.
bool ChangesFiles(FileOp op) {
  return op == FileOp::Create || op == FileOp::Write || op == FileOp::Flush ||
         op == FileOp::Delete || op == FileOp::Rename;
}

// Counts one operation of a kind; the injected code when this is the one to fail, else 0.
int Faulted(FileOp op) {
  FaultHook& hook = Hook();
  // Example: with changes at 5, InjectCrash(2) sets crashAt to 7. The next changing call (6)
  // proceeds and every changing call from the 7th returns DriveNotReady.
  if (ChangesFiles(op) && ++hook.changes >= hook.crashAt && hook.crashAt > 0)
    return io::DriveNotReady;
  auto& faults = hook.faults;
  int code = io::Ok;
  for (auto it = faults.begin(); it != faults.end();) {
    // Every matching entry counts down on each call, even when another fires. When two reach zero
    // together, both are removed and the first one's code is returned.
    if (it->op == op && --it->remaining == 0) {
      if (code == io::Ok) code = it->code;
      it = faults.erase(it);
    } else {
      ++it;
    }
  }
  return code;
}

std::string DirectoryPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FromErrno(int err, Doing doing, const std::string& path) {
  switch (err) {
  case ENOENT:
    // A missing file in an existing directory is FileNotFound; a missing directory is
    // PathNotFound.
    return IsDirectory(DirectoryPart(path)) ? io::FileNotFound : io::PathNotFound;
  case ELOOP: // a link in the place of one of our files is none of ours
    return io::FileNotFound;
  case ENOTDIR:
  case ENAMETOOLONG:
    return io::PathNotFound;
  case EMFILE:
  case ENFILE:
    return io::TooManyOpenFiles;
  case EROFS:
    return io::WriteProtected;
  case EACCES:
  case EPERM:
    // A protected directory or file is how a Linux user meets a write-protected disk.
    return doing == Doing::OpenWrite || doing == Doing::Write ? io::WriteProtected
                                                              : io::AccessDenied;
  case EEXIST:
    return io::AlreadyExists;
  case EIO:
    return io::DriveNotReady;
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    return io::WriteError;
  default:
    // Errors not listed take a code from what the call was doing.
    switch (doing) {
    case Doing::Read:
      return io::ReadError;
    case Doing::Write:
      return io::WriteError;
    default:
      return io::AccessDenied;
    }
  }
}

// Opens a regular file; a directory or device under that name is refused as DOS did. size is
// the file's size at the open.
int OpenRegular(const std::string& path, int flags, Doing doing, int& fd, std::int64_t& size) {
  // Mode 0666 only matters with O_CREAT and is reduced by the process umask.
  fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return FromErrno(errno, doing, path);
  struct stat st {};
  // A directory or device under the name is closed again and reported as AccessDenied.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return io::AccessDenied;
  }
  size = static_cast<std::int64_t>(st.st_size);
  return io::Ok;
}

int OpenRegular(const std::string& path, int flags, Doing doing, int& fd) {
  std::int64_t size = 0;
  return OpenRegular(path, flags, doing, fd, size);
}

// Writes all of data; a write that stops short (a full disk) is a write error.
int WriteAll(int fd, const char* data, std::size_t size, const std::string& path) {
  // A call cut off by a signal is repeated; a short write resumes with the remaining bytes.
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, Doing::Write, path);
    }
    // A write that returns 0 would loop forever, so it ends the attempt as a write error.
    if (done == 0) return io::WriteError;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return io::Ok;
}

int CloseFd(int& fd, const std::string& path) {
  const int rc = ::close(fd);
  fd = -1;
  // The descriptor is released even when close fails. An interrupted close counts as done.
  if (rc != 0 && errno != EINTR) return FromErrno(errno, Doing::Write, path);
  return io::Ok;
}

// After a crash the test hook injected, nothing more reaches the files.
bool Crashed() { return Hook().crashAt > 0 && Hook().changes >= Hook().crashAt; }

void Synced(const std::string& path, bool directory) {
  if (Hook().syncObserver != nullptr) Hook().syncObserver(path, directory);
}

// path names the file in a failure's message; synced is what the sync hook is told of.
int SyncFd(int fd, const std::string& path, bool directory = false,
           const std::string* synced = nullptr) {
  // A file system that cannot sync (EINVAL, or read-only EROFS) counts as synced and is still
  // reported to the observer.
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) {
    Synced(synced != nullptr ? *synced : path, directory);
    return io::Ok;
  }
  return FromErrno(errno, Doing::Write, path);
}

int SyncFdData(int fd, const std::string& path) {
  if (::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS) {
    Synced(path, false);
    return io::Ok;
  }
  return FromErrno(errno, Doing::Write, path);
}

} // namespace

// ---- RecordFile ----

RecordFile::~RecordFile() {
  // Closes without consulting the fault hook or reporting errors.
  if (fd_ >= 0) ::close(fd_);
}

int RecordFile::Open(const std::string& path, bool forWriting) {
  // Reopening an open file closes the previous descriptor first.
  if (fd_ >= 0) Close();
  if (int code = Faulted(FileOp::Open)) return code;
  path_ = path;
  at_ = 0;
  writable_ = forWriting;
  // Never O_TRUNC: a data file is only ever written record by record, in place.
  return OpenRegular(path, (forWriting ? O_RDWR : O_RDONLY) | O_NOFOLLOW,
                     forWriting ? Doing::OpenWrite : Doing::OpenRead, fd_, size_);
}

int RecordFile::Create(const std::string& path) {
  if (fd_ >= 0) Close();
  if (int code = Faulted(FileOp::Create)) return code;
  path_ = path;
  at_ = 0;
  writable_ = true;
  // Truncates any existing file, unlike Open.
  return OpenRegular(path, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, Doing::OpenWrite, fd_, size_);
}

int RecordFile::Seek(std::int64_t record) {
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Seek)) return code;
  if (record < 0) return io::ReadError;
  // Only records the byte position; no check against the file's size is made, and a read beyond
  // the end then fails as ReadError.
  at_ = record * kRecordSize;
  return io::Ok;
}

int RecordFile::Read(char* record) { return ReadMany(record, 1); }

int RecordFile::ReadMany(char* records, std::int64_t count) {
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Read)) return code;
  if (count < 0) return io::ReadError;
  const std::size_t wanted = static_cast<std::size_t>(count) * kRecordSize;
  std::size_t got = 0;
  while (got < wanted) {
    // pread and pwrite use at_ rather than the descriptor's own offset, so Seek needs no system
    // call.
    const ssize_t n = ::pread(fd_, records + got, wanted - got, static_cast<off_t>(at_));
    if (n < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, Doing::Read, path_);
    }
    // A partial record at the end of the file is an error, not a short success.
    if (n == 0) return io::ReadError; // the file ends inside (or before) a record
    got += static_cast<std::size_t>(n);
    at_ += n;
  }
  return io::Ok;
}

int RecordFile::Write(const char* record) { return WriteMany(record, 1); }

int RecordFile::WriteMany(const char* records, std::int64_t count) {
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Write)) return code;
  if (count < 0) return io::WriteError;
  std::size_t size = static_cast<std::size_t>(count) * kRecordSize;
  while (size > 0) {
    const ssize_t done = ::pwrite(fd_, records, size, static_cast<off_t>(at_));
    if (done < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, Doing::Write, path_);
    }
    if (done == 0) return io::WriteError; // a write that stops short: a full disk
    records += done;
    size -= static_cast<std::size_t>(done);
    at_ += done;
    // size_ grows with writes past the end, so RecordCount stays correct without another stat.
    size_ = std::max(size_, at_);
  }
  return io::Ok;
}

int RecordFile::RecordCount(std::int64_t& count) {
  count = 0;
  if (fd_ < 0) return io::FileNotOpen;
  // Whole records only: a file of two and a half records counts 2.
  count = size_ / kRecordSize;
  return io::Ok;
}

int RecordFile::Flush() {
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Flush)) return code;
  return SyncFd(fd_, path_);
}

int RecordFile::FlushData() {
  if (fd_ < 0) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Flush)) return code;
  return SyncFdData(fd_, path_);
}

int RecordFile::Close() {
  if (fd_ < 0) return io::FileNotOpen;
  // The descriptor is closed even when a failure is injected; the injected code then takes
  // priority.
  const int injected = Faulted(FileOp::Close);
  const int code = CloseFd(fd_, path_);
  return injected ? injected : code;
}

int RecordFile::LockExclusive() {
  if (fd_ < 0) return io::FileNotOpen;
  int rc;
  do {
    // Non-blocking, so the call never waits on another holder of the lock.
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return io::Ok;
  // A lock already held elsewhere is LockViolation; any other failure is DriveNotReady.
  return errno == EWOULDBLOCK ? io::LockViolation : io::DriveNotReady;
}

// ---- TextFile ----

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TextFile::OpenRead(const std::string& path, Links links) {
  if (fd_ >= 0) Close();
  if (int code = Faulted(FileOp::Open)) return code;
  path_ = path;
  writing_ = false;
  buffer_.clear();
  pos_ = 0;
  atEnd_ = false;
  // Links::Refuse adds O_NOFOLLOW; otherwise a link is followed to its file.
  return OpenRegular(path, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0), Doing::OpenRead,
                     fd_, openSize_);
}

int TextFile::Create(const std::string& path) {
  if (fd_ >= 0) Close();
  if (int code = Faulted(FileOp::Create)) return code;
  path_ = path;
  writing_ = true;
  return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, Doing::OpenWrite, fd_);
}

int TextFile::OpenAppend(const std::string& path) {
  if (fd_ >= 0) Close();
  if (int code = Faulted(FileOp::Open)) return code;
  path_ = path;
  writing_ = true;
  // O_APPEND puts every write at the end, whatever other writers do. The file must already exist.
  return OpenRegular(path, O_WRONLY | O_APPEND | O_NOFOLLOW, Doing::OpenWrite, fd_);
}

// Drops the consumed front of the buffer, then adds at most one chunk. A read error also sets
// atEnd_, so later reads stop.
int TextFile::Fill() {
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      atEnd_ = true;
      return FromErrno(errno, Doing::Read, path_);
    }
    if (n == 0) {
      atEnd_ = true;
    } else {
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    return io::Ok;
  }
}

int TextFile::ReadLine(std::string& line) {
  const int code = ReadRawLine(line);
  // LF is removed first and then CR, so both "\r\n" and "\n" endings come off.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return code;
}

int TextFile::ReadRawLine(std::string& line) {
  line.clear();
  // A file opened for writing cannot be read as text.
  if (fd_ < 0 || writing_) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Read)) return code;
  for (;;) {
    const auto lf = buffer_.find('\n', pos_);
    if (lf != std::string::npos) {
      line.assign(buffer_, pos_, lf + 1 - pos_);
      pos_ = lf + 1;
      return io::Ok;
    }
    if (atEnd_) {
      // The last line may lack its line end.
      line.assign(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      return io::Ok;
    }
    if (int code = Fill()) return code;
  }
}

std::int64_t TextFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool TextFile::Eof() {
  if (fd_ < 0 || writing_) return true;
  // Fills until there is unread data or the end is reached, so Eof is true only when nothing
  // remains.
  while (pos_ >= buffer_.size() && !atEnd_) {
    if (Fill() != io::Ok) return true;
  }
  return pos_ >= buffer_.size();
}

int TextFile::ReadAll(std::string& text, std::int64_t most) {
  text.clear();
  if (fd_ < 0 || writing_) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Read)) return code;
  // Bytes already buffered by ReadLine come first, so ReadAll continues where line reading
  // stopped.
  text.assign(buffer_, pos_, std::string::npos);
  buffer_.clear();
  pos_ = 0;
  std::size_t have = text.size();
  // A byte more than the file held, so that the read that fills the rest also meets the end.
  text.resize(have + static_cast<std::size_t>(std::clamp<std::int64_t>(openSize_, 0, most)) + 1);
  // The loop stops once more than most bytes are held, so an oversized file is never read in full.
  while (!atEnd_ && static_cast<std::int64_t>(have) <= most) {
    // The buffer doubles when the file grew past its size at open.
    if (have == text.size()) text.resize(2 * have); // grown since it was measured
    const ssize_t n = ::read(fd_, text.data() + have, text.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      text.resize(have);
      atEnd_ = true;
      return FromErrno(errno, Doing::Read, path_);
    }
    if (n == 0) atEnd_ = true;
    have += static_cast<std::size_t>(n);
  }
  text.resize(have);
  // More than most bytes is ReadError, with text holding what was read.
  return static_cast<std::int64_t>(have) > most ? io::ReadError : io::Ok;
}

int TextFile::Write(std::string_view text) {
  if (fd_ < 0 || !writing_) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Write)) return code;
  return WriteAll(fd_, text.data(), text.size(), path_);
}

int TextFile::WriteLine(std::string_view text) {
  std::string line(text);
  // Every line is written with a DOS line end.
  line += "\r\n";
  return Write(line);
}

int TextFile::Flush() {
  if (fd_ < 0 || !writing_) return io::FileNotOpen;
  if (int code = Faulted(FileOp::Flush)) return code;
  return SyncFd(fd_, path_);
}

int TextFile::Close() {
  if (fd_ < 0) return io::FileNotOpen;
  const int injected = Faulted(FileOp::Close);
  const int code = CloseFd(fd_, path_);
  // Resets the read state so a later OpenRead starts clean.
  buffer_.clear();
  pos_ = 0;
  atEnd_ = false;
  return injected ? injected : code;
}

// ---- Whole files and directories ----

int DeleteFile(const std::string& path) {
  if (int code = Faulted(FileOp::Delete)) return code;
  if (::unlink(path.c_str()) != 0) return FromErrno(errno, Doing::Remove, path);
  return io::Ok;
}

int RenameFile(const std::string& from, const std::string& to) {
  if (int code = Faulted(FileOp::Rename)) return code;
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    // ENOENT blames from when it does not exist as a regular file, and otherwise blames the
    // target's directory.
    if (err == ENOENT && !FileExists(from)) return FromErrno(err, Doing::Remove, from);
    return FromErrno(err, Doing::Remove, to);
  }
  return io::Ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) { return IsDirectory(path); }

bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int CreateDirectories(const std::string& path, std::string& failedPart) {
  // An empty path or an existing directory needs nothing.
  if (path.empty() || IsDirectory(path)) return io::Ok;
  std::size_t end = 0;
  while (end != std::string::npos) {
    // The search starts at end+1, so a leading "/" is never a part of its own. "a/b" tries "a",
    // then "a/b"; at npos, substr takes the whole path.
    end = path.find('/', end + 1);
    const std::string part = path.substr(0, end);
    if (part.empty() || IsDirectory(part)) continue;
    // A directory made by someone else between the check and mkdir is accepted.
    if (::mkdir(part.c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(part))) {
      failedPart = part;
      return FromErrno(errno, Doing::OpenWrite, part);
    }
  }
  return io::Ok;
}

// Writes contents to a temporary file in the same directory, syncs it, renames it over path and
// syncs the directory. On success path holds either the old or the new contents, never a mix.
int WriteFileReplacing(const std::string& path, std::string_view contents) {
  if (int code = Faulted(FileOp::Create)) return code;
  const std::string dir = DirectoryPart(path);
  // With no slash, npos + 1 wraps to 0, so base is the whole path.
  const std::string base = path.substr(path.find_last_of('/') + 1);
  // A dot-file, so the directory listing never shows a half-written temporary.
  static unsigned serial = 0;
  int fd = -1;
  std::string temp;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = dir;
    temp += "/.";
    temp += base;
    // Named ".base.pid.serial". O_EXCL skips a name already taken and tries again, giving up after
    // 101 tries.
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(++serial);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100))
      return FromErrno(errno, Doing::OpenWrite, path);
  }
  // Keep the permissions of the file being replaced.
  struct stat old {};
  // The result of fchmod is not checked; a failure leaves the new file with the mode from open.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  // Each step runs only if every earlier one succeeded, but the descriptor is closed in all cases.
  int code = Faulted(FileOp::Write);
  if (code == io::Ok) code = WriteAll(fd, contents.data(), contents.size(), path);
  if (code == io::Ok) code = Faulted(FileOp::Flush);
  if (code == io::Ok) code = SyncFd(fd, path, false, &temp);
  const int closed = CloseFd(fd, path);
  if (code == io::Ok) code = closed;
  if (code == io::Ok) code = Faulted(FileOp::Rename);
  if (code == io::Ok && ::rename(temp.c_str(), path.c_str()) != 0)
    code = FromErrno(errno, Doing::Write, path);
  if (code != io::Ok) {
    // After an injected crash the temporary stays behind, as it would after a real one.
    if (!Crashed()) ::unlink(temp.c_str());
    return code;
  }
  // The rename itself reaches the disk with the directory.
  if (Faulted(FileOp::Flush) != io::Ok) return io::Ok;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    SyncFd(dirFd, dir, true);
    ::close(dirFd);
  }
  return io::Ok;
}

bool IsStreamFile(const std::string& path) {
  struct stat st {};
  // Anything that exists but is neither a regular file nor a directory, such as a pipe or device;
  // stat follows links.
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

int WriteIntoStream(const std::string& path, std::string_view contents) {
  if (int code = Faulted(FileOp::Open)) return code;
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return FromErrno(errno, Doing::OpenWrite, path);
  const int code = WriteAll(fd, contents.data(), contents.size(), path);
  const int closed = CloseFd(fd, path);
  return code == io::Ok ? closed : code;
}

int SyncDirectory(const std::string& dir) {
  if (int code = Faulted(FileOp::Flush)) return code;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, Doing::Write, dir);
  const int code = SyncFd(fd, dir, true);
  ::close(fd);
  return code;
}

int CreateExclusive(const std::string& path) {
  if (int code = Faulted(FileOp::Create)) return code;
  // Fails with AlreadyExists when the name is taken; the file is closed at once and left empty.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return FromErrno(errno, Doing::OpenWrite, path);
  int closing = fd;
  return CloseFd(closing, path);
}

std::int64_t FreeSpace(const std::string& path) {
  // A test value set by InjectFreeSpace overrides the real query.
  if (Hook().freeSpace) return *Hook().freeSpace;
  struct statvfs vfs {};
  if (::statvfs(path.empty() ? "." : path.c_str(), &vfs) != 0) return -1;
  // Blocks available to unprivileged users times the fragment size.
  return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

int ListDirectory(const std::string& dir, std::vector<std::string>& names,
                  std::size_t sortedFirst) {
  names.clear();
  if (int code = Faulted(FileOp::List)) return code;
  const std::string where = dir.empty() ? "." : dir;
  DIR* d = ::opendir(where.c_str());
  if (d == nullptr) {
    const int err = errno;
    return err == ENOENT ? io::PathNotFound : FromErrno(err, Doing::OpenRead, where);
  }
  const int dfd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    // Every name starting with "." is skipped, including "." and "..".
    if (e->d_name[0] == '.') continue;
    // The directory read names the kind of most entries; only a link, or a filesystem that
    // leaves the kind out, costs a stat (which follows the link to what it names).
    if (e->d_type != DT_REG) {
      // Links are kept when they reach a regular file; other kinds are skipped.
      if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
      struct stat st {};
      if (::fstatat(dfd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    names.emplace_back(e->d_name);
  }
  ::closedir(d);
  // Only the first sortedFirst names are put in order; the rest follow in unspecified order.
  if (sortedFirst < names.size()) {
    std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(sortedFirst),
                      names.end());
  } else {
    std::sort(names.begin(), names.end());
  }
  // An empty result is NoMoreFiles.
  return names.empty() ? io::NoMoreFiles : io::Ok;
}

// Unlike ListDirectory, dot names are kept, links are left out, no sorting is done and an
// unreadable directory gives an empty list.
std::vector<std::string> RegularFileNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  const int dfd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    // A stat only where the directory read leaves the kind out.
    struct stat st {};
    if (e->d_type == DT_REG ||
        (e->d_type == DT_UNKNOWN && ::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(st.st_mode)))
      names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return names;
}

int ReadWholeFile(const std::string& path, std::int64_t most, std::string& contents,
                  std::int64_t& size) {
  contents.clear();
  size = 0;
  if (int code = Faulted(FileOp::Open)) return code;
  int fd = -1;
  if (int code = OpenRegular(path, O_RDONLY, Doing::OpenRead, fd)) return code;
  struct stat st {};
  int code = ::fstat(fd, &st) == 0 ? io::Ok : io::ReadError;
  size = st.st_size;
  // A file larger than most returns Ok with contents empty and size set; the caller must compare
  // size against most.
  if (code == io::Ok && size <= most) code = Faulted(FileOp::Read);
  if (code == io::Ok && size <= most) {
    contents.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < contents.size()) {
      const ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        code = got < 0 ? FromErrno(errno, Doing::Read, path) : io::ReadError;
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    // A failed read leaves contents empty rather than partly filled.
    if (code != io::Ok) contents.clear();
  }
  ::close(fd);
  return code;
}

bool ProcessExists(long pid) {
  if (pid <= 0) return false;
  // Signal 0 only tests the process. EPERM means it exists but belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string ExpandHome(const std::string& path) {
  // Only "~" alone or "~/..." is expanded; "~name" is returned unchanged.
  if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return path;
  return std::string(home) + path.substr(1);
}

void InjectFault(FileOp op, int nth, int code) {
  // nth 1 fails the very next call of that kind; values below 1 are ignored.
  if (nth >= 1) Hook().faults.push_back({op, nth, code});
}

// Lets callers outside this file consume a fault of their own kind.
int TakeFault(FileOp op) { return Faulted(op); }

int OpenReadErrorCode(int err, const std::string& path) {
  return FromErrno(err, Doing::OpenRead, path);
}

void InjectFreeSpace(std::int64_t bytes) { Hook().freeSpace = bytes; }

void InjectCrash(int nth) {
  // Counted from the changes made so far, not from the start.
  if (nth >= 1) Hook().crashAt = Hook().changes + nth;
}

int FileChangeCount() { return Hook().changes; }

void ObserveSyncs(void (*observer)(const std::string& path, bool directory)) {
  Hook().syncObserver = observer;
}

bool FaultPending() { return !Hook().faults.empty(); }

// Drops every injected failure and the observer, and resets the change count.
void ClearFaults() {
  FaultHook& hook = Hook();
  hook.faults.clear();
  hook.freeSpace.reset();
  hook.changes = 0;
  hook.crashAt = 0;
  hook.syncObserver = nullptr;
}

} // namespace platform
