/*
 * Runs the separate reader program as a child process joined by two pipes, and exchanges framed
 * requests and answers with it, one answer per request in the order sent. Send only queues a
 * frame, starting the reader on first use; Receive drives PumpUntilAnswer, which writes queued
 * bytes through a non-blocking pipe while reading answers, so neither side waits on a full pipe
 * the other is not emptying. outgoing_ with outgoingAt_, incoming_ and awaited_ are the state
 * these steps share. A fault of the reader goes through Stop, which resets all of it, so the next
 * Send starts a fresh reader.
 */
#include "cli/calendar_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "cli/ics_read_frames.h"

extern char** environ;

namespace cli {
namespace {

constexpr const char* kReaderName = "kal-read-ics";

// Function-local static set by UseReaderProgram; while empty, FindReader searches beside the
// program.
std::string& NamedProgram() {
  static std::string path;
  return path;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

[[noreturn]] void Fault(const std::string& message) {
  ReaderFault fault;
  fault.message = message;
  throw fault;
}

// A named program must be a regular file and is used without any search. Otherwise the running
// executable's directory comes from /proc/self/exe; for /usr/bin/kal the candidates are
// /usr/bin/kal-read-ics, then /usr/libexec/kalmote/kal-read-ics.
std::string FindReader() {
  if (!NamedProgram().empty()) {
    if (!IsFile(NamedProgram())) {
      Fault("cannot find kal-read-ics, which reads iCalendar files for kal: " +
            Printable(NamedProgram()) + " is not there");
    }
    return NamedProgram();
  }
  char self[PATH_MAX];
  // readlink writes no terminating NUL, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) Fault("cannot find kal-read-ics: /proc/self/exe does not say where kal is");
  const std::string directory =
      std::filesystem::path(std::string(self, static_cast<std::size_t>(length)))
          .parent_path()
          .string();
  const std::string beside = ReaderBeside(directory);
  const std::string installed = ReaderInstalled(directory);
  if (IsFile(beside)) return beside;
  if (IsFile(installed)) return installed;
  Fault("cannot find kal-read-ics, which reads iCalendar files for kal: neither " +
        Printable(beside) + " nor " + Printable(installed) + " is there");
}

// Stop returns 0 when there was no child, which reads here as "exit status 0".
std::string StatusText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status)) + ", " +
           ::strsignal(WTERMSIG(status));
  }
  return "status " + std::to_string(status);
}

// A reader that has gone away shows as a failed write (EPIPE), not as a SIGPIPE that ends kal:
// the signal is held back while writing, and the one the write raised is taken off again.
ssize_t WriteHoldingSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal, before, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // A SIGPIPE already pending before the write is not this write's, so only one raised by this
  // write is taken off.
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  ssize_t written = 0;
  do {
    written = ::write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  const int error = errno;
  if (written < 0 && error == EPIPE && !alreadyPending) {
    // A zero timeout lets sigtimedwait take the pending SIGPIPE without waiting; otherwise
    // restoring the mask would deliver it.
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // errno is put back after the signal calls so the caller sees the write's own error.
  errno = error;
  return written;
}

} // namespace

std::string ReaderBeside(const std::string& programDirectory) {
  return (std::filesystem::path(programDirectory) / kReaderName).string();
}

std::string ReaderInstalled(const std::string& programDirectory) {
  return (std::filesystem::path(programDirectory).parent_path() / "libexec" / "kalmote" /
          kReaderName)
      .string();
}

void UseReaderProgram(const std::string& path) { NamedProgram() = path; }

CalendarReader::~CalendarReader() { Stop(false); }

void CalendarReader::Start() {
  program_ = FindReader();
  int request[2], answer[2];
  // O_CLOEXEC keeps these ends out of any other program kal starts; the dup2 copies made for the
  // reader do not carry the flag.
  if (::pipe2(request, O_CLOEXEC) != 0) {
    Fault("cannot start the iCalendar reader: no pipe (" + std::string(std::strerror(errno)) + ")");
  }
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(request[0]);
    ::close(request[1]);
    Fault("cannot start the iCalendar reader: no pipe (" + std::string(std::strerror(error)) + ")");
  }
  // The reader gets the two pipes as its standard input and output, keeps kal's standard
  // error for its own one-line complaints, and nothing else of kal's: no lock, no year file.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, request[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, answer[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipeSignal;
  sigemptyset(&none);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // The reader starts with no signal blocked and SIGPIPE at its default action, whatever kal's own
  // mask and dispositions are.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(program_.c_str()), nullptr};
  pid_t child = -1;
  const int rc = ::posix_spawn(&child, program_.c_str(), &actions, &attributes, argv, environ);
  // After spawning, kal closes its copies of the reader's pipe ends; kept open, they would hide
  // the reader's exit from reads (no end of file) and writes (no EPIPE).
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(request[0]);
  ::close(answer[1]);
  // posix_spawn returns its error number instead of setting errno, hence strerror(rc); child_
  // stays -1, so a later Send tries Start again.
  if (rc != 0) {
    ::close(request[1]);
    ::close(answer[0]);
    Fault("cannot start the iCalendar reader " + Printable(program_) + ": " + std::strerror(rc));
  }
  // kal writes only what the pipe takes, reading answers in between (ics_read_frames.h, 1).
  ::fcntl(request[1], F_SETFL, O_NONBLOCK);
  child_ = child;
  toReader_ = request[1];
  fromReader_ = answer[0];
}

CalendarRead CalendarReader::Read(std::string_view bytes, const std::string& name,
                                  const CalendarReadOptions& options) {
  Send(bytes, name, options);
  return Receive();
}

void CalendarReader::Send(std::string_view bytes, const std::string& name,
                          const CalendarReadOptions& options) {
  // The reader refuses a bigger request as a bad frame; the callers cap their input before.
  if (bytes.size() > kMostCalendarBytes) {
    // kMostCalendarBytes >> 20 states the limit in whole megabytes; the check comes before Start,
    // so an oversized file alone never starts the reader.
    Fail(Printable(name) + ": more than " + std::to_string(kMostCalendarBytes >> 20) +
         " MB, more than a calendar of day pages holds");
  }
  if (child_ < 0) Start();
  if (outgoingAt_ == outgoing_.size()) {
    outgoing_.clear();
    outgoingAt_ = 0;
  }
  // Nothing is written here; the frame waits in outgoing_ until PumpUntilAnswer runs in Receive.
  outgoing_ += Frame(RequestPayload(bytes, name, options));
  ++awaited_;
}

CalendarRead CalendarReader::Receive() {
  if (awaited_ == 0) throw std::logic_error("CalendarReader::Receive with no file sent");
  PumpUntilAnswer();
  // PumpUntilAnswer has ensured that a whole frame of at most kMostAnswerBytes is at the front of
  // incoming_.
  const std::size_t length = FrameLength(incoming_);
  CalendarAnswer answer;
  std::string why;
  const bool parsed =
      ParseAnswer(std::string_view(incoming_).substr(kFrameHeadBytes, length), answer, why);
  // The frame is removed and awaited_ lowered before any throw, so a calendar's own failure leaves
  // the reader in step and later Receives still get their answers in order.
  incoming_.erase(0, kFrameHeadBytes + length);
  --awaited_;
  if (!parsed) Broken("answered with a bad frame: " + why);
  if (answer.failed) Fail(answer.failure);
  return std::move(answer.read);
}

void CalendarReader::PumpUntilAnswer() {
  // The pipe to the reader is kept full, so that it reads on while kal takes an answer.
  if (outgoingAt_ < outgoing_.size()) WriteSome();
  for (;;) {
    if (incoming_.size() >= kFrameHeadBytes) {
      const std::size_t length = FrameLength(incoming_);
      // An oversized length is refused from the header alone, before kal waits for or stores that
      // many bytes.
      if (length > kMostAnswerBytes) {
        Broken("answered with a frame over " + std::to_string(kMostAnswerBytes) + " bytes");
      }
      if (incoming_.size() >= kFrameHeadBytes + length) return;
    }
    pollfd ends[2] = {{fromReader_, POLLIN, 0}, {toReader_, POLLOUT, 0}};
    // The request end is watched only while bytes are queued; with nothing to write it would
    // report ready on every call.
    const nfds_t count = outgoingAt_ < outgoing_.size() ? 2 : 1;
    if (::poll(ends, count, -1) < 0) {
      if (errno == EINTR) continue;
      Broken("cannot be waited for: " + std::string(std::strerror(errno)));
    }
    // Any revents, POLLERR and POLLHUP included, leads to a write or read, which then reports the
    // reader's end as EPIPE or end of file.
    if (count == 2 && ends[1].revents != 0) WriteSome();
    if (ends[0].revents != 0) ReadSome();
  }
}

void CalendarReader::WriteSome() {
  const ssize_t written =
      WriteHoldingSigpipe(toReader_, std::string_view(outgoing_).substr(outgoingAt_));
  if (written < 0) {
    // EAGAIN means the pipe is full; the rest goes on a later call, and a partial write only moves
    // outgoingAt_.
    if (errno == EAGAIN) return;
    if (errno == EPIPE) Ended("ended before it took the whole request");
    Broken("cannot be written to: " + std::string(std::strerror(errno)));
  }
  outgoingAt_ += static_cast<std::size_t>(written);
  if (outgoingAt_ == outgoing_.size()) {
    outgoing_.clear();
    outgoingAt_ = 0;
  }
}

void CalendarReader::ReadSome() {
  char buffer[65536];
  ssize_t got = 0;
  do {
    got = ::read(fromReader_, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got < 0) Broken("cannot be read from: " + std::string(std::strerror(errno)));
  if (got == 0) Ended("ended before it answered");
  incoming_.append(buffer, static_cast<std::size_t>(got));
}

void CalendarReader::Ended(const std::string& what) {
  // The reader ended by itself, so it is waited for without a kill and its status goes into the
  // message.
  const int status = Stop(false);
  Fault("the iCalendar reader " + Printable(program_) + " " + what + " (" + StatusText(status) +
        ")");
}

void CalendarReader::Broken(const std::string& what) {
  // An out-of-step reader may still be running, so it is killed before the wait.
  Stop(true);
  Fault("the iCalendar reader " + Printable(program_) + " " + what);
}

int CalendarReader::Stop(bool kill) {
  // With its input closed the reader ends at once, unless it is stuck in a file.
  if (toReader_ >= 0) ::close(toReader_);
  if (fromReader_ >= 0) ::close(fromReader_);
  toReader_ = fromReader_ = -1;
  outgoing_.clear();
  outgoingAt_ = 0;
  incoming_.clear();
  // Queued requests and unread answers are dropped with the reader; the next Send starts a new
  // one.
  awaited_ = 0;
  int status = 0;
  if (child_ > 0) {
    if (kill) ::kill(child_, SIGKILL);
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
  return status;
}

} // namespace cli
