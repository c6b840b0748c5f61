#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

// The open print job: a file appended to, or the write end of a pipe to a spooler.
struct PrintJob {
  int fd = -1;
  pid_t child = -1;
  bool failed = false; // a write failed or the spooler died: not ready until the job ends
  bool closeAtExit = false;
};

PrintJob& Job() {
  static PrintJob job;
  return job;
}

bool IsPipe(const std::string& dest) { return !dest.empty() && dest[0] == '|'; }

// The words of a command: blanks part them, and double quotes keep blanks inside one
// ("|lp -d \"office printer\""). A backslash before a quote or another backslash takes it as
// it stands. No other shell syntax means anything.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (c == '\\' && i + 1 < command.size() && (command[i + 1] == '"' || command[i + 1] == '\\')) {
      word += command[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// Opens a destination file for appending without waiting: a FIFO nobody reads or a device
// that is not ready fails at once instead of hanging the program. Writes then block again,
// as a printer that accepted the job takes its time.
int OpenDestination(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Executable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Finds the command as execvp will: a name with a slash as it stands, others along PATH.
bool CommandExists(const std::string& name) {
  if (name.find('/') != std::string::npos) return Executable(name);
  const char* env = std::getenv("PATH");
  std::istringstream path(env != nullptr && *env != '\0' ? env : "/usr/bin:/bin");
  for (std::string dir; std::getline(path, dir, ':');) {
    if (Executable((dir.empty() ? "." : dir) + "/" + name)) return true;
  }
  return false;
}

// Reaps the spooler if it has ended (or, with block, once it ends); false when it ended with
// anything but exit code 0. A reaped spooler leaves job.child at -1.
bool SpoolerOk(PrintJob& job, bool block) {
  if (job.child <= 0) return true;
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(job.child, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == 0) return true; // still running
  const bool ok = got == job.child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  job.child = -1;
  return ok;
}

bool StartSpooler(const std::string& command, PrintJob& job) {
  const std::vector<std::string> words = Words(command);
  if (words.empty() || !CommandExists(words[0])) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<char*> argv; // made before the fork: the child only execs
  argv.reserve(words.size() + 1);
  for (const std::string& w : words)
    argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The child: the pipe is its input; its chatter must not land on our screen.
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(fds[0], STDIN_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[0]);
  job.fd = fds[1];
  job.child = pid;
  return true;
}

void CloseAtExit() { PrinterClose(); }

bool OpenJob(PrintJob& job) {
  // A spooler that dies, or the reader of a FIFO that goes away, must show as a failed write,
  // not kill us.
  ::signal(SIGPIPE, SIG_IGN);
  const std::string dest = PrinterDestination();
  if (IsPipe(dest)) {
    if (!StartSpooler(dest.substr(1), job)) return false;
  } else {
    job.fd = OpenDestination(ExpandHome(dest));
    if (job.fd < 0) return false;
  }
  if (!job.closeAtExit) {
    std::atexit(CloseAtExit); // hands an unfinished job to the spooler at the end
    job.closeAtExit = true;
  }
  return true;
}

} // namespace

std::string PrinterDestination() {
  const char* env = std::getenv("KAL_PRINTER");
  return env != nullptr && *env != '\0' ? env : "|lpr";
}

bool PrinterReady() {
  PrintJob& job = Job();
  if (job.fd >= 0) return !job.failed;
  const std::string dest = PrinterDestination();
  if (IsPipe(dest)) {
    const std::vector<std::string> words = Words(dest.substr(1));
    return !words.empty() && CommandExists(words[0]);
  }
  const int fd = OpenDestination(ExpandHome(dest));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int PrinterWrite(std::string_view text) {
  PrintJob& job = Job();
  if (job.failed) return io::WriteError;
  if (job.fd < 0 && !OpenJob(job)) return io::WriteError;
  if (!SpoolerOk(job, false)) {
    job.failed = true;
    return io::WriteError;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(job.fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      job.failed = true;
      return io::WriteError;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return io::Ok;
}

int PrinterClose() {
  PrintJob& job = Job();
  bool ok = !job.failed;
  if (job.fd >= 0 && ::close(job.fd) != 0) ok = false;
  if (!SpoolerOk(job, true)) ok = false;
  job.fd = -1;
  job.child = -1;
  job.failed = false;
  return ok ? io::Ok : io::WriteError;
}

} // namespace platform
