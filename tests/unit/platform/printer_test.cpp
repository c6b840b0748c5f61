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

TEST_F(Printer, TheEndOfTheProgramHandsTheJobOverWithoutWaiting) {
  // The spooler keeps running long after the program ends; if the end waited for it (for the
  // hour of the time-out), this test would hang.
  const std::string pidFile = dir.str() + "spooler.pid";
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::setenv("KAL_PRINTER_TIMEOUT", "3600", 1);
    SetDestination("|sh -c \"echo $$ >" + pidFile + "; exec sleep 600\"");
    PrinterWrite("page\r\n");
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string spooler;
  for (int i = 0; i < 500 && spooler.empty(); ++i) { // the spooler may not have written it yet
    spooler = FileBytes(pidFile);
    if (spooler.empty()) ::usleep(10000);
  }
  ASSERT_FALSE(spooler.empty());
  EXPECT_EQ(::kill(std::stoi(spooler), SIGKILL), 0); // still running: handed over, not stopped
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
