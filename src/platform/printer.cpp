#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"

namespace platform {
namespace {

// The open print job: a file appended to, or the write end of a pipe to a spooler. A spooler
// leads a process group of its own, so what it starts (a shell's children) can be stopped with
// it.
struct PrintJob {
  int fd = -1;
  pid_t child = -1;
  bool failed = false; // a write failed or the spooler died: not ready until the job ends
  bool closeAtExit = false;
  // Spoolers that have ended, each still the unreaped leader of its group: what they left
  // running is stopped at the end of the program, and a leader not yet reaped keeps the group's
  // number from passing to a stranger until then.
  std::vector<pid_t> endedGroups;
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

// KAL_PRINTER_ENCODING=cp437 sends the code page's own bytes, for a real printer device that
// prints them; a file or a command gets UTF-8, which every text tool reads.
bool SendsCodePage() {
  const char* env = std::getenv("KAL_PRINTER_ENCODING");
  return env != nullptr && ::strcasecmp(env, "cp437") == 0;
}

std::function<bool(const std::string&)>& OwnFileTest() {
  static std::function<bool(const std::string&)> test;
  return test;
}

bool RefusedFile(const std::string& path) { return OwnFileTest() && OwnFileTest()(path); }

// Opens a destination file for appending without waiting: a FIFO nobody reads or a device
// that is not ready fails at once instead of hanging the program.
int OpenDestination(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
}

// How long a printer may take no byte, or a spooler may take to end once its job is closed,
// before it counts as not ready: the printer time-out of the old machines, which kept a
// printer that never answered from hanging the program. KAL_PRINTER_TIMEOUT, in seconds.
std::chrono::milliseconds PrinterTimeout() {
  const char* env = std::getenv("KAL_PRINTER_TIMEOUT");
  const long seconds = env != nullptr ? std::strtol(env, nullptr, 10) : 0;
  return std::chrono::seconds(seconds >= 1 && seconds <= 3600 ? seconds : 30);
}

// Writes all of text to a descriptor that does not block, waiting for room at most the
// printer time-out each time none is left.
bool WriteWithTimeout(int fd, std::string_view text) {
  const int timeoutMs = static_cast<int>(PrinterTimeout().count());
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    pollfd room{fd, POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&room, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false; // no room within the time-out: the printer is not ready
  }
  return true;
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

// Sleeps until the child ends or the time is up, whichever comes first: its process descriptor
// becomes readable when it ends. A kernel without process descriptors gets a short nap instead,
// and the caller looks again.
void SleepUntilEnded(pid_t child, std::chrono::milliseconds most) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (fd < 0) {
    std::this_thread::sleep_for(std::min(most, std::chrono::milliseconds(20)));
    return;
  }
  pollfd ended{fd, POLLIN, 0};
  ::poll(&ended, 1, static_cast<int>(most.count())); // a signal too: the caller looks again
  ::close(fd);
}

// Stops a spooler's whole group and reaps its leader.
void StopGroup(pid_t leader) {
  ::kill(-leader, SIGKILL);
  while (::waitpid(leader, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Looks whether the spooler has ended (or, with wait, waits for its end, for at most the printer
// time-out: one that is still running then is stopped with its group and counts as failed);
// false when it ended with anything but exit code 0. An ended spooler is left unreaped in
// endedGroups and job.child becomes -1.
bool SpoolerOk(PrintJob& job, bool wait) {
  if (job.child <= 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + PrinterTimeout();
  siginfo_t info{};
  int got;
  for (;;) {
    info.si_pid = 0;
    got = ::waitid(P_PID, static_cast<id_t>(job.child), &info, WEXITED | WNOHANG | WNOWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || info.si_pid != 0 || !wait) break;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      StopGroup(job.child);
      job.child = -1;
      return false;
    }
    SleepUntilEnded(job.child, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
  }
  if (got == 0 && info.si_pid == 0) return true; // still running
  const bool ok = got == 0 && info.si_code == CLD_EXITED && info.si_status == 0;
  if (got == 0) job.endedGroups.push_back(job.child);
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
    // The child: the leader of a group of its own; the pipe is its input; its chatter must not
    // land on our screen.
    ::setpgid(0, 0);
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
  ::setpgid(pid, pid); // in the parent too: the group exists before either side goes on
  ::close(fds[0]);
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK); // writes wait for room through the printer time-out
  job.fd = fds[1];
  job.child = pid;
  return true;
}

// Nothing the printer started outlives the program: a job still open at the end (the program
// stopped in the middle of a printout) is stopped with its group, and so is whatever an ended
// spooler left running. Nobody would see a result, so the end waits for no spooler.
void CloseAtExit() {
  PrintJob& job = Job();
  if (job.fd >= 0) ::close(job.fd);
  if (job.child > 0) StopGroup(job.child);
  for (pid_t leader : job.endedGroups)
    StopGroup(leader);
  job.endedGroups.clear();
  job.fd = -1;
  job.child = -1;
}

bool OpenJob(PrintJob& job) {
  // A spooler that dies, or the reader of a FIFO that goes away, must show as a failed write,
  // not kill us.
  ::signal(SIGPIPE, SIG_IGN);
  const std::string dest = PrinterDestination();
  if (IsPipe(dest)) {
    if (!StartSpooler(dest.substr(1), job)) return false;
  } else {
    if (RefusedFile(ExpandHome(dest))) return false;
    job.fd = OpenDestination(ExpandHome(dest));
    if (job.fd < 0) return false;
  }
  if (!job.closeAtExit) {
    std::atexit(CloseAtExit);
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
  if (RefusedFile(ExpandHome(dest))) return false;
  const int fd = OpenDestination(ExpandHome(dest));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void RefusePrinterFiles(std::function<bool(const std::string& path)> isOwnFile) {
  OwnFileTest() = std::move(isOwnFile);
}

std::string PrinterNotReadyReason() {
  const char* env = std::getenv("KAL_PRINTER");
  const std::string dest = PrinterDestination();
  if (env == nullptr || *env == '\0') {
    if (CommandExists("lpr")) return {};
    return "KAL_PRINTER can name a file or |command";
  }
  if (!IsPipe(dest) && RefusedFile(ExpandHome(dest))) return "KAL_PRINTER names a file of the year";
  return {};
}

int PrinterWrite(std::string_view text) {
  PrintJob& job = Job();
  if (job.failed) return io::WriteError;
  if (job.fd < 0 && !OpenJob(job)) return io::WriteError;
  if (!SpoolerOk(job, false)) {
    job.failed = true;
    return io::WriteError;
  }
  const bool sent = SendsCodePage() ? WriteWithTimeout(job.fd, text)
                                    : WriteWithTimeout(job.fd, Utf8OfCp437(text));
  if (!sent) {
    job.failed = true;
    return io::WriteError;
  }
  return io::Ok;
}

int PrinterClose() {
  PrintJob& job = Job();
  bool ok = !job.failed;
  if (job.fd >= 0 && ::close(job.fd) != 0) ok = false;
  if (job.failed && job.child > 0) { // a job already given up
    StopGroup(job.child);
    job.child = -1;
  }
  if (!SpoolerOk(job, true)) ok = false;
  job.fd = -1;
  job.child = -1;
  job.failed = false;
  return ok ? io::Ok : io::WriteError;
}

} // namespace platform
