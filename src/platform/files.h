// File services in the manner of DOS: every operation returns a DOS result code instead of
// throwing, so callers can test it at once and show their own message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace io {
constexpr int Ok = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int NoMoreFiles = 18;
constexpr int AlreadyExists = 80;   // an exclusive create met a file that was there
constexpr int ReadError = 100;      // includes a short read
constexpr int WriteError = 101;     // includes a full disk
constexpr int WriteProtected = 150; // EROFS; EACCES/EPERM when creating or writing
constexpr int DriveNotReady = 152;  // EIO
constexpr int FileNotOpen = 103;    // an operation on a file that is not open
constexpr int LockViolation = 33;   // another process holds the lock (the year's)
} // namespace io

constexpr int kRecordSize = 580;

// A file of fixed 580-byte records. Opened for one operation and closed again by its user.
// Writes never truncate: records are written in place. Its size is taken at the open and kept
// up to date by its own writes: while it is open, no other program changes its length. A symbolic
// link in the file's place is never followed: it is reported as FileNotFound.
class RecordFile {
public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  int Open(const std::string& path, bool forWriting); // an existing file
  // A new, empty file (an existing one is truncated): only for making a data file afresh.
  int Create(const std::string& path);
  int Seek(std::int64_t record);                   // 0-based record number
  int Read(char* record);                          // kRecordSize bytes; a short read is ReadError
  int ReadMany(char* records, std::int64_t count); // count records in one go
  int Write(const char* record);                   // kRecordSize bytes
  int WriteMany(const char* records, std::int64_t count); // count records in one go
  int RecordCount(std::int64_t& count); // whole records in the file, asking the system nothing
  int Flush();                          // to the disk (fsync)
  // The written bytes and the file's size to the disk, not its times (fdatasync): enough for
  // a file whose name is on the disk already.
  int FlushData();
  int Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool IsOpenForWriting() const { return fd_ >= 0 && writable_; }
  // An exclusive lock on the open file (flock), held until this open file is closed: io::Ok,
  // io::LockViolation when another open file holds it, io::DriveNotReady for any other failure.
  int LockExclusive();

private:
  int fd_ = -1;
  std::string path_; // for telling a missing file from a missing directory
  bool writable_ = false;
  // Where the next read or write begins: reads and writes say it themselves (pread, pwrite),
  // so a seek costs no call.
  std::int64_t at_ = 0;
  std::int64_t size_ = 0; // in bytes
};

// A text file of lines. Lines written end in CR LF; lines read may end in LF or CR LF. Files
// are written only as themselves, never through a symbolic link in their place.
class TextFile {
public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Refuse: a symbolic link in the file's place is reported as FileNotFound (our own data).
  enum class Links { Follow, Refuse };
  int OpenRead(const std::string& path, Links links = Links::Follow);
  std::int64_t Size() const;           // bytes in the open file; -1 when unknown
  int Create(const std::string& path); // new or truncated
  int OpenAppend(const std::string& path);
  int ReadLine(std::string& line); // at the end of the file: line empty, Eof() true
  // The next line with its line end as the file has it (LF, CR LF or none at the very end).
  int ReadRawLine(std::string& line);
  bool Eof();
  // The rest of the file into text, in one read when the file still has the size it had at the
  // open: no line by line growth of a buffer. A file of more than most bytes is ReadError, with
  // what was read of it (a little more than most) in text.
  int ReadAll(std::string& text, std::int64_t most);
  int Write(std::string_view text);
  int WriteLine(std::string_view text); // text and CR LF
  int Flush();                          // what was written, to the disk (fsync)
  int Close();
  bool IsOpen() const { return fd_ >= 0; }

private:
  int Fill();
  int fd_ = -1;
  std::string path_;
  bool writing_ = false;
  std::int64_t openSize_ = 0; // the size at the open
  std::string buffer_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
};

int DeleteFile(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& path); // a regular file
bool DirectoryExists(const std::string& path);
bool IsSymbolicLink(const std::string& path); // the name itself is a link (dangling or not)
// Makes the directory and any missing parents, as mkdir -p does. 0 when it exists afterwards;
// else the error of the part that could not be made (message: the part's path).
int CreateDirectories(const std::string& path, std::string& failedPart);

// Writes contents to a temporary file in the same directory and renames it over path, so a
// crash or a full disk leaves the old file whole.
int WriteFileReplacing(const std::string& path, std::string_view contents);

// Reads the regular file at path whole into contents, links followed; size is the file's size.
// A file larger than most is not read: contents stays empty and size tells the caller why.
int ReadWholeFile(const std::string& path, std::int64_t most, std::string& contents,
                  std::int64_t& size);

// An existing file that is neither a regular file nor a directory (a terminal, a pipe, a
// device such as /dev/stdout), links followed.
bool IsStreamFile(const std::string& path);
// Writes contents into what path names, following links and truncating, as a shell's ">"
// does: for a user's output that is a stream or a link, which replacing would turn into a
// plain file.
int WriteIntoStream(const std::string& path, std::string_view contents);

// Puts the directory's entries (files just created or removed) on the disk; counts as a Flush
// for the fault hook.
int SyncDirectory(const std::string& dir);

// Creates a new, empty file that did not exist (O_CREAT|O_EXCL|O_NOFOLLOW) and closes it.
// AlreadyExists when anything (a file, a link) has that name. Used by the write probe.
int CreateExclusive(const std::string& path);

// Free bytes of the filesystem holding path; negative when it cannot be read.
std::int64_t FreeSpace(const std::string& path);

// The names of the regular files of a directory (no dot-files; a link counts by what it names),
// sorted bytewise; with sortedFirst, only that many first names are in their places, and the
// rest follow in no order (a page of a long listing shown before the rest is sorted).
// NoMoreFiles when empty.
int ListDirectory(const std::string& dir, std::vector<std::string>& names,
                  std::size_t sortedFirst = SIZE_MAX);

// The names of every regular file of a directory, dot-files included, unsorted (links and
// other kinds left out); empty when it cannot be read.
std::vector<std::string> RegularFileNames(const std::string& dir);

// True while a process of that number exists (one of another user's counts too).
bool ProcessExists(long pid);

// Expands a leading "~" to $HOME; everything else is left as typed.
std::string ExpandHome(const std::string& path);

// Test-only fault hook: the nth (1-based) operation of a kind from now on returns code and
// does nothing (a faulted Close still closes). Open counts RecordFile::Open, TextFile::OpenRead
// and OpenAppend; Create counts every Create, CreateExclusive and the temporary file of
// WriteFileReplacing, whose write, flush and rename count as Write, Flush and Rename.
enum class FileOp { Open, Create, Read, Write, Seek, Flush, Close, Delete, Rename, List };
void InjectFault(FileOp op, int nth, int code);
// Counts one operation of a kind for file services kept outside this file: the injected code
// when this is the one to fail, else Ok.
int TakeFault(FileOp op);
// The DOS code of an errno from opening path for reading, for file services kept outside this
// file.
int OpenReadErrorCode(int err, const std::string& path);
// Test-only: FreeSpace reports bytes for every path until ClearFaults.
void InjectFreeSpace(std::int64_t bytes);

// Test-only model of a process killed in the middle of its file changes. Every call that
// changes a file or a directory (Create, Write, Flush, Delete, Rename, and each of those steps
// inside WriteFileReplacing) is counted; after InjectCrash(nth) the nth of them from now and
// every later one does nothing and returns DriveNotReady, as if the process had died just
// before it. FileChangeCount counts the calls since the last ClearFaults.
void InjectCrash(int nth);
int FileChangeCount();
// Test-only: told of every sync that succeeds, with the file's path (Flush, FlushData) or the
// directory's (SyncDirectory and the directory sync of WriteFileReplacing), so that a test
// can model a power cut that loses what was not synced.
void ObserveSyncs(void (*observer)(const std::string& path, bool directory));
void ClearFaults();
// Test-only: true while an injected fault has not yet been met.
bool FaultPending();

} // namespace platform
