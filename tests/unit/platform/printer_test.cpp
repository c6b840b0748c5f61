#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "test_support.h"

using namespace platform;
using testing_support::FileBytes;
using testing_support::TempDir;

namespace {

class Printer : public ::testing::Test {
protected:
  void SetDestination(const std::string& dest) { ::setenv("KAL_PRINTER", dest.c_str(), 1); }
  void TearDown() override {
    PrinterClose();
    ::unsetenv("KAL_PRINTER");
  }
  TempDir dir;
};

} // namespace

TEST_F(Printer, DefaultIsTheSpooler) {
  ::unsetenv("KAL_PRINTER");
  EXPECT_EQ(PrinterDestination(), "|lpr");
  SetDestination("");
  EXPECT_EQ(PrinterDestination(), "|lpr");
}

TEST_F(Printer, PathIsAppendedTo) {
  const std::string out = dir.str() + "lpt1.txt";
  std::ofstream(out) << "earlier job\n";
  SetDestination(out);
  EXPECT_TRUE(PrinterReady());
  EXPECT_EQ(PrinterWrite("\r\n"), io::Ok);
  EXPECT_EQ(PrinterWrite("line\f\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(out), "earlier job\n\r\nline\f\r\n");

  SetDestination(dir.str() + "nodir/lpt1.txt");
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(PrinterWrite("x"), io::WriteError);
}

TEST_F(Printer, PipeRunsTheWordsWithoutAShell) {
  // "$HOME" and ";" reach tee as they stand: no shell ever sees the setting.
  const std::string out = dir.str() + "spool$HOME;x";
  SetDestination("|tee -a " + out);
  EXPECT_TRUE(PrinterReady());
  EXPECT_EQ(PrinterWrite("page one\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(out), "page one\r\n");
}

TEST_F(Printer, MissingOrFailingSpoolerIsNotReady) {
  SetDestination("|no-such-spooler-here --now");
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(PrinterWrite("x"), io::WriteError);

  SetDestination("|");
  EXPECT_FALSE(PrinterReady());

  // The spooler takes the job and then fails: the end of the job reports it.
  SetDestination("|false");
  EXPECT_TRUE(PrinterReady());
  PrinterWrite("x");
  EXPECT_EQ(PrinterClose(), io::WriteError);

  // A spooler that is gone makes every further write of the job fail.
  SetDestination("|true");
  int code = io::Ok;
  const std::string page(4096, 'p');
  for (int i = 0; i < 64 && code == io::Ok; ++i)
    code = PrinterWrite(page);
  EXPECT_EQ(code, io::WriteError);
  EXPECT_FALSE(PrinterReady());
  PrinterClose();
  EXPECT_TRUE(PrinterReady()); // a new job may try again
}

TEST_F(Printer, AFifoIsReadyOnlyWhileSomeoneReadsIt) {
  const std::string fifo = dir.str() + "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  SetDestination(fifo);
  // No reader: not ready, at once (the open must not wait for one).
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(PrinterWrite("x"), io::WriteError);
  PrinterClose();

  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(PrinterReady());
  EXPECT_EQ(PrinterWrite("page\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::Ok);
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_STREQ(got, "page\r\n");

  // The reader goes away in the middle of a job: a failed write, not a program killed by the
  // broken pipe (whatever the signal's handling was before the job).
  ::signal(SIGPIPE, SIG_DFL);
  EXPECT_EQ(PrinterWrite("page\r\n"), io::Ok);
  ::close(reader);
  EXPECT_EQ(PrinterWrite("page\r\n"), io::WriteError);
  EXPECT_EQ(PrinterClose(), io::WriteError);
}

TEST_F(Printer, APrinterThatNeverAnswersTimesOut) {
  ::setenv("KAL_PRINTER_TIMEOUT", "1", 1);
  // A spooler that never reads its input: once the pipe is full, the job is not ready.
  SetDestination("|sleep 600");
  int code = io::Ok;
  const std::string page(4096, 'p');
  for (int i = 0; i < 64 && code == io::Ok; ++i)
    code = PrinterWrite(page);
  EXPECT_EQ(code, io::WriteError);
  EXPECT_EQ(PrinterClose(), io::WriteError);

  // One that takes its job and never ends: the end of the job stops it and says so.
  EXPECT_EQ(PrinterWrite("page\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::WriteError);
  ::unsetenv("KAL_PRINTER_TIMEOUT");
}

// The end of a job waits for the spooler asleep: it wakes when the spooler ends or the time-out
// passes, not every few milliseconds to look. Counted in times this thread gave up the processor.
TEST_F(Printer, TheEndOfAJobSleepsUntilTheSpoolerEnds) {
  ::setenv("KAL_PRINTER_TIMEOUT", "1", 1);
  SetDestination("|sleep 600");
  ASSERT_EQ(PrinterWrite("page\r\n"), io::Ok);
  rusage before{}, after{};
  ::getrusage(RUSAGE_THREAD, &before);
  EXPECT_EQ(PrinterClose(), io::WriteError);
  ::getrusage(RUSAGE_THREAD, &after);
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 10);
  ::unsetenv("KAL_PRINTER_TIMEOUT");
}

namespace {

// The number a spooler's shell wrote to a file, once it is there.
pid_t PidIn(const std::string& file) {
  std::string text;
  for (int i = 0; i < 500 && text.empty(); ++i) { // the shell may not have written it yet
    text = FileBytes(file);
    if (text.empty()) ::usleep(10000);
  }
  return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

// A process that has ended: gone, or a zombie no one has reaped yet (a container's first
// process may never reap what is handed to it).
bool Ended(pid_t pid) {
  for (int i = 0; i < 200; ++i) { // a signal takes effect a little after it is sent
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
      return true;
    ::usleep(10000);
  }
  return false;
}

} // namespace

// A print command that times out is stopped with everything it started.
TEST_F(Printer, ATimedOutCommandIsStoppedWithItsWholeGroup) {
  ::setenv("KAL_PRINTER_TIMEOUT", "1", 1);
  const std::string pids = dir.str() + "pids";
  SetDestination("|sh -c \"sleep 1000 & echo $$ $! >" + pids + "; sleep 1000\"");
  ASSERT_EQ(PrinterWrite("page\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::WriteError);
  ::unsetenv("KAL_PRINTER_TIMEOUT");
  std::istringstream words(FileBytes(pids));
  pid_t shell = -1, background = -1;
  words >> shell >> background;
  ASSERT_GT(background, 0);
  EXPECT_TRUE(Ended(shell));
  EXPECT_TRUE(Ended(background));
}

// At the end of the program nothing the printer started keeps running: not a job still open,
// nor what an ended spooler left behind. The end waits for neither (with the hour of time-out
// given here, a wait would hang the test).
TEST_F(Printer, TheEndOfTheProgramStopsWhatThePrinterStartedWithoutWaiting) {
  const std::string left = dir.str() + "left.pid";
  const std::string open = dir.str() + "open.pid";
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::setenv("KAL_PRINTER_TIMEOUT", "3600", 1);
    SetDestination("|sh -c \"sleep 1000 & echo $! >" + left + "; cat >/dev/null\"");
    PrinterWrite("page\r\n");
    const int ended = PrinterClose();
    SetDestination("|sh -c \"echo $$ >" + open + "; exec sleep 1000\"");
    PrinterWrite("page\r\n");
    PidIn(open); // the spooler is under way before the program ends
    std::exit(ended == io::Ok ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const pid_t leftBehind = PidIn(left), stillOpen = PidIn(open);
  ASSERT_GT(leftBehind, 0);
  ASSERT_GT(stillOpen, 0);
  EXPECT_TRUE(Ended(leftBehind));
  EXPECT_TRUE(Ended(stillOpen));
}

// A file or a command reads the printout as UTF-8; a printer device may keep the code page.
// Form feeds and CR LF pass either way.
TEST_F(Printer, TextGoesOutAsUtf8UnlessTheCodePageIsAskedFor) {
  const std::string out = dir.str() + "print.txt";
  SetDestination(out);
  ASSERT_EQ(PrinterWrite("\fZo\x89 \xE1\r\n"), io::Ok);
  ASSERT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(out), "\fZo\xC3\xAB \xC3\x9F\r\n");

  std::filesystem::remove(out);
  ::setenv("KAL_PRINTER_ENCODING", "CP437", 1);
  ASSERT_EQ(PrinterWrite("\fZo\x89\r\n"), io::Ok);
  ASSERT_EQ(PrinterClose(), io::Ok);
  ::unsetenv("KAL_PRINTER_ENCODING");
  EXPECT_EQ(FileBytes(out), "\fZo\x89\r\n");

  const std::string piped = dir.str() + "piped.txt";
  SetDestination("|tee -a " + piped);
  ASSERT_EQ(PrinterWrite("Zo\x89\r\n"), io::Ok);
  ASSERT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(piped), "Zo\xC3\xAB\r\n");
}

// Each job opens the destination: a file removed between two jobs is made again, and the
// second printout is in it, not in the removed one.
TEST_F(Printer, EachJobOpensTheFileAfresh) {
  const std::string out = dir.str() + "print.txt";
  SetDestination(out);
  ASSERT_EQ(PrinterWrite("first\r\n"), io::Ok);
  ASSERT_EQ(PrinterClose(), io::Ok);
  std::filesystem::remove(out);
  EXPECT_TRUE(PrinterReady());
  ASSERT_EQ(PrinterWrite("second\r\n"), io::Ok);
  ASSERT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(out), "second\r\n");
}

TEST_F(Printer, AFileOfTheYearIsNeverWritten) {
  const std::string year = dir.str() + "calendy.dat";
  std::ofstream(year) << "records";
  RefusePrinterFiles([&](const std::string& path) { return path == year; });
  SetDestination(year);
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(PrinterWrite("page\r\n"), io::WriteError);
  PrinterClose();
  EXPECT_EQ(FileBytes(year), "records");
  EXPECT_NE(PrinterNotReadyReason().find("a file of the year"), std::string::npos);
  RefusePrinterFiles(nullptr);
  EXPECT_TRUE(PrinterReady());
}

// With no spooler and no setting, the user learns what to set; with a setting, the setting is
// what failed and there is nothing to add.
TEST_F(Printer, WithoutLprTheNotReadyMessageNamesTheSetting) {
  const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::unsetenv("KAL_PRINTER");
  ::setenv("PATH", dir.str().c_str(), 1); // nothing there
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(PrinterNotReadyReason(), "KAL_PRINTER can name a file or |command");
  SetDestination("|lpr");
  EXPECT_EQ(PrinterNotReadyReason(), "");
  ::setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(Printer, DoubleQuotesKeepBlanksInsideOneArgument) {
  const std::string out = dir.str() + "office printer";
  SetDestination("|tee -a \"" + out + "\"");
  EXPECT_TRUE(PrinterReady());
  EXPECT_EQ(PrinterWrite("page\r\n"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(out), "page\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "office"));

  const std::string escaped = dir.str() + "say \"hi\"";
  SetDestination("|tee \"" + dir.str() + "say \\\"hi\\\"\"");
  EXPECT_EQ(PrinterWrite("x"), io::Ok);
  EXPECT_EQ(PrinterClose(), io::Ok);
  EXPECT_EQ(FileBytes(escaped), "x");
}
