#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
