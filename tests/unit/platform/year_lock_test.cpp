#include "platform/year_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "test_support.h"

using namespace platform;
using testing_support::PutFileBytes;
using testing_support::TempDir;

namespace {

// What LockYear answers in a child process while this one holds the lock (the child's exit
// code carries the result; a holder pid equal to ours adds 100).
int LockInChild(const std::string& dataPath) {
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    // The child's copy of our descriptor is not a lock of its own: drop it, as a separate
    // process would not have it (the parent's lock stays, held by the parent's descriptor).
    UnlockYear();
    long holder = 0;
    const int code = LockYear(dataPath, holder);
    ::_exit(code + (holder == parent ? 100 : 0));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class YearLock : public ::testing::Test {
protected:
  void TearDown() override { UnlockYear(); }
  TempDir dir;
};

} // namespace

TEST_F(YearLock, SecondWriterIsRefusedAndToldWhoHoldsTheYear) {
  PutFileBytes(dir.str() + "calendy.dat", "x");
  long holder = -1;
  ASSERT_EQ(LockYear(dir.str(), holder), io::Ok);
  EXPECT_EQ(LockedYearPath(), dir.str());
  EXPECT_EQ(LockInChild(dir.str()), io::LockViolation + 100);

  // Our own opens and closes of the file do not give the lock up.
  {
    RecordFile f;
    ASSERT_EQ(f.Open(dir.str() + "calendy.dat", false), io::Ok);
  }
  EXPECT_EQ(LockInChild(dir.str()), io::LockViolation + 100);

  // Locking the same year again keeps the lock; giving it up frees the year.
  ASSERT_EQ(LockYear(dir.str(), holder), io::Ok);
  EXPECT_EQ(LockInChild(dir.str()), io::LockViolation + 100);
  UnlockYear();
  EXPECT_EQ(LockInChild(dir.str()), io::Ok);
}

TEST_F(YearLock, SwapMovesTheLockOnlyOnceTheNewYearIsHeld) {
  TempDir other;
  PutFileBytes(dir.str() + "calendy.dat", "x");
  PutFileBytes(other.str() + "calendy.dat", "y");
  long holder = 0;
  ASSERT_EQ(LockYear(dir.str(), holder), io::Ok);
  ASSERT_EQ(LockYear(other.str(), holder), io::Ok);
  EXPECT_EQ(LockInChild(dir.str()), io::Ok);
  EXPECT_EQ(LockInChild(other.str()), io::LockViolation + 100);

  // A year that cannot be locked leaves the one held.
  TempDir empty;
  EXPECT_EQ(LockYear(empty.str(), holder), io::FileNotFound);
  EXPECT_EQ(LockedYearPath(), other.str());
  EXPECT_EQ(LockInChild(other.str()), io::LockViolation + 100);
}

TEST_F(YearLock, ALinkInTheYearFilesPlaceIsNotLocked) {
  PutFileBytes(dir.str() + "target.dat", "x");
  std::filesystem::create_symlink(dir.str() + "target.dat", dir.str() + "calendy.dat");
  long holder = 0;
  EXPECT_EQ(LockYear(dir.str(), holder), io::FileNotFound);
  EXPECT_EQ(LockedYearPath(), "");
}

// A subcommand locks through its own open calendy.dat: the lock lasts while that file is open.
TEST_F(YearLock, AYearLockedThroughItsOpenFileIsFreedWhenTheFileCloses) {
  PutFileBytes(dir.str() + "calendy.dat", "x");
  long holder = -1;
  {
    RecordFile calendar;
    ASSERT_EQ(calendar.Open(dir.str() + "calendy.dat", true), io::Ok);
    ASSERT_EQ(LockYearFile(calendar, dir.str(), holder), io::Ok);
    EXPECT_EQ(holder, 0);
    EXPECT_EQ(LockInChild(dir.str()), io::LockViolation + 100);
    EXPECT_EQ(LockedYearPath(), "");

    // Another open file of the same year cannot take it, and is told who holds it.
    RecordFile second;
    ASSERT_EQ(second.Open(dir.str() + "calendy.dat", false), io::Ok);
    EXPECT_EQ(LockYearFile(second, dir.str(), holder), io::LockViolation);
    EXPECT_EQ(holder, static_cast<long>(::getpid()));
  }
  EXPECT_EQ(LockInChild(dir.str()), io::Ok);
}
