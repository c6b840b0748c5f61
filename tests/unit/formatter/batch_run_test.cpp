/*
 * Tests the non-interactive formatter. ParseArguments turns the command line into a BatchOptions
 * mode, directory and error. RunBatch formats a year's files into that directory, writes messages
 * to the two streams it is given and returns the exit status. The fixture tests drive whole runs
 * and check what is left on disk. They reach each refusal and failure through injected file
 * faults, a replaceable FreeSpaceOf, a second process holding the year lock and a pending signal.
 * Faults and FreeSpaceOf are reset after each test, and UnlockYear drops the hold on the year that
 * a successful run keeps in this process.
 */
#include "formatter/batch_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "formatter/directory_checks.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "platform/year_lock.h"
#include "store/data_year.h"
#include "store/record_journal.h"
#include "store/year_recovery.h"
#include "test_support.h"

using namespace formatter;
using testing_support::TempDir;
namespace fs = std::filesystem;

TEST(BatchArguments, Table) {
  const struct {
    std::vector<std::string> args;
    BatchOptions::Mode mode;
    const char* dir;
  } cases[] = {
      {{}, BatchOptions::Interactive, "./"},
      {{"--help"}, BatchOptions::Help, "./"},
      {{"-h"}, BatchOptions::Help, "./"},
      {{"--version"}, BatchOptions::Version, "./"},
      {{"-V"}, BatchOptions::Version, "./"},
      {{"--year", "2026", "--yes"}, BatchOptions::Batch, "./"},
      {{"--yes", "--dir", "/tmp/x", "--year", "1988"}, BatchOptions::Batch, "/tmp/x/"},
      {{"--year", "3000", "--yes", "--dir", "d/"}, BatchOptions::Batch, "d/"},
      {{"--year", "2026"}, BatchOptions::Invalid, ""},
      {{"--year", "1987", "--yes"}, BatchOptions::Invalid, ""},
      {{"--year", "3001", "--yes"}, BatchOptions::Invalid, ""},
      {{"--year", "20x6", "--yes"}, BatchOptions::Invalid, ""},
      {{"--year"}, BatchOptions::Invalid, ""},
      {{"--yes"}, BatchOptions::Invalid, ""},
      {{"--year", "2026", "--yes", "--dir", ""}, BatchOptions::Invalid, ""},
      {{"--year", "2026", "--yes", "--force"}, BatchOptions::Batch, "./"},
      {{"--year", "2026", "--force"}, BatchOptions::Invalid, ""},
      {{"startup"}, BatchOptions::Invalid, ""},
  };
  // Years 1988 to 3000 are accepted, and --year must come with --yes, as must --force. --dir gains
  // a trailing slash and may not be empty, and any other word is refused. An Invalid result must
  // carry a one-line error.
  for (const auto& c : cases) {
    const BatchOptions o = ParseArguments(c.args);
    std::string shown;
    for (const auto& a : c.args)
      shown += a + " ";
    EXPECT_EQ(o.mode, c.mode) << shown;
    if (c.mode == BatchOptions::Batch) {
      EXPECT_EQ(o.dir, c.dir) << shown;
    }
    if (c.mode == BatchOptions::Invalid) {
      EXPECT_FALSE(o.error.empty()) << shown;
      EXPECT_EQ(o.error.find('\n'), std::string::npos) << shown;
    }
  }
}

TEST(BatchArguments, AnOverlongArgumentIsQuotedShort) {
  // With a 100 KiB argument, the error stays under 1 KiB and quotes a shortened form ending in an
  // ellipsis before the closing quote. This holds whether the text is an unknown option or a year.
  const std::string huge(100 * 1024, '7');
  for (const auto& args :
       {std::vector<std::string>{"--" + huge}, std::vector<std::string>{"--year", huge, "--yes"}}) {
    const BatchOptions o = ParseArguments(args);
    EXPECT_EQ(o.mode, BatchOptions::Invalid);
    EXPECT_LT(o.error.size(), 1024u);
    EXPECT_NE(o.error.find("\u2026'"), std::string::npos) << o.error;
  }
}

namespace {

class BatchRun : public ::testing::Test {
protected:
  void TearDown() override {
    platform::ClearFaults();
    FreeSpaceOf = nullptr;
  }
  // Forces the run over any year already there and sends both output streams to /dev/null, so only
  // the exit status is seen.
  int Run(const std::string& year = "1993") {
    BatchOptions o = ParseArguments({"--year", year, "--yes", "--force", "--dir", dir.str()});
    std::FILE* sink = std::fopen("/dev/null", "w");
    const int rc = RunBatch(o, sink, sink);
    std::fclose(sink);
    return rc;
  }
  bool Empty() { return fs::is_empty(dir.path()); }
  TempDir dir;
};

} // namespace

TEST_F(BatchRun, FormatsEverything) {
  EXPECT_EQ(Run(), 0);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 10u); // six year files, the calendar file and three index files
}

TEST_F(BatchRun, RefusalsTouchNothing) {
  // Every refusal here comes from the checks made before formatting; when creating the probe
  // fails, the directory is left empty.
  platform::InjectFault(platform::FileOp::Create, 1, 150); // the probe file
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Empty());
  platform::ClearFaults();

  platform::InjectFault(platform::FileOp::Delete, 1, 5); // the probe file stays
  EXPECT_EQ(Run(), 1);
  platform::ClearFaults();
  // The probe that could not be deleted is removed so the free-space checks start from an empty
  // directory.
  for (const auto& e : fs::directory_iterator(dir.path()))
    fs::remove(e.path());

  // Free space of 599999, or an unknown -1, refuses the run; 600000 is the least that passes.
  FreeSpaceOf = [](const std::string&) -> std::int64_t { return 599999; };
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Empty());
  FreeSpaceOf = [](const std::string&) -> std::int64_t { return -1; };
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Empty());
  FreeSpaceOf = [](const std::string&) -> std::int64_t { return 600000; };
  EXPECT_EQ(Run(), 0);

  // A directory cannot be made below a file.
  std::FILE* err = std::tmpfile();
  // calendy.dat is a file after the last run, so its path cannot become a directory. The message
  // names that first path that could not be made, not the full one asked for.
  const fs::path underFile = dir.path() / "calendy.dat" / "2027";
  EXPECT_EQ(
      RunBatch(ParseArguments({"--year", "1993", "--yes", "--dir", underFile.string()}), err, err),
      1);
  std::rewind(err);
  char line[200] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_STREQ(line, ("VSK: cannot make the directory " + (dir.path() / "calendy.dat").string() +
                      "; formatting not done\n")
                         .c_str());
  std::fclose(err);
}

TEST_F(BatchRun, MissingDirectoryAndParentsAreMade) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  const fs::path missing = dir.path() / "a" / "b" / "2027";
  EXPECT_EQ(
      RunBatch(ParseArguments({"--year", "2027", "--yes", "--dir", missing.string()}), sink, sink),
      0);
  std::fclose(sink);
  // 104980 is 181 × 580, matching the 181 days from January 1 to June 30 of 2027.
  EXPECT_EQ(fs::file_size(missing / "calendy.dat"), 104980u);
}

TEST_F(BatchRun, AYearFileThatIsALinkIsRefusedTouchingNothing) {
  TempDir other;
  const std::string target = other.str() + "precious.txt";
  // Each name is tried alone as a link to a file elsewhere. The run must refuse, leave the target
  // untouched and add nothing beside the link.
  for (const char* name : {"calendy.dat", "newsz.dat", "displcal.dat", "jorindex.dat"}) {
    SCOPED_TRACE(name);
    testing_support::PutFileBytes(target, "keep me");
    fs::create_symlink(target, dir.path() / name);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(testing_support::FileBytes(target), "keep me");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
      ++entries;
    EXPECT_EQ(entries, 1u); // the link alone
    fs::remove(dir.path() / name);
  }
}

TEST_F(BatchRun, AYearOpenInKalIsNotReplaced) {
  EXPECT_EQ(Run(), 0);
  platform::UnlockYear(); // VSK's own hold on the year it made ends with it
  const std::string before = testing_support::FileBytes(dir.str() + "calendy.dat");
  // A child process takes the year lock. While it holds the lock, a forced run for 1994 must
  // refuse and leave calendy.dat byte for byte as it was.
  const pid_t child = ::fork();
  if (child == 0) {
    // Another process: a kal holding the year, until it is told to go.
    long holder = 0;
    // _exit skips the exit handling inherited from the test process, and status 2 marks a failed
    // lock.
    if (platform::LockYear(dir.str(), holder) != platform::io::Ok) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  // Wait until the child holds it: then our own attempt is refused.
  for (int i = 0; i < 500 && platform::YearLockHolder(dir.str() + "calendy.dat") != child; ++i)
    ::usleep(10000);
  // The wait allows up to 500 polls of 10 ms, five seconds in all, before this check fails.
  EXPECT_EQ(platform::YearLockHolder(dir.str() + "calendy.dat"), child);
  EXPECT_EQ(Run("1994"), 1);
  EXPECT_EQ(testing_support::FileBytes(dir.str() + "calendy.dat"), before);
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  // Once the child is gone its lock is free, and the same run succeeds.
  EXPECT_EQ(Run("1994"), 0);
  platform::UnlockYear();
}

TEST_F(BatchRun, ASaveJournalOfTheReplacedYearIsNotReplayedIntoTheNewOne) {
  EXPECT_EQ(Run("1993"), 0);
  // A kal stopped between its journal and the write in place, in the old year.
  std::string record = testing_support::FileBytes(dir.str() + "calendy.dat").substr(69 * 580, 580);
  // Marks bytes 80 to 93 of the record so that a replayed copy would show in the file.
  record.replace(80, 14, "from 1993 kal ");
  // Only the second write fails, so the journal entry for record 70 (read from offset 69 × 580) is
  // written but the in-place write is not.
  platform::InjectFault(platform::FileOp::Write, 2, platform::io::DriveNotReady);
  platform::RecordFile file;
  ASSERT_EQ(file.Open(dir.str() + "calendy.dat", true), platform::io::Ok);
  ASSERT_NE(store::WriteRecordSafely(file, dir.str(), 1, 70, record), platform::io::Ok);
  platform::ClearFaults();

  EXPECT_EQ(Run("1994"), 0);
  const std::string fresh = testing_support::FileBytes(dir.str() + "calendy.dat");
  // Replay must leave the 1994 file exactly as formatted.
  EXPECT_EQ(store::ReplayRecordJournal(dir.str()), platform::io::Ok); // kal's next start
  EXPECT_EQ(testing_support::FileBytes(dir.str() + "calendy.dat"), fresh);
  platform::UnlockYear();
}

TEST_F(BatchRun, IoErrorEndsWithItsNumber) {
  // A failed close returns its error number 152 as the exit status, while the disk-full write ends
  // with 1. In that second run calendy.dat, written earlier, already has its full size.
  platform::InjectFault(platform::FileOp::Close, 4, 152); // closing calendz.dat
  EXPECT_EQ(Run(), 152);
  platform::ClearFaults();
  platform::InjectFault(platform::FileOp::Write, 4, 101); // calendz.dat: disk full
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(fs::file_size(dir.path() / "calendy.dat"), 104980u);
}

TEST_F(BatchRun, SignalIsReportedAsAFailure) {
  // The handler is installed and SIGTERM is raised before RunBatch, so the stop is already pending
  // when the run begins. The status is 128 plus the signal, 143, and no file is written.
  platform::CatchStopSignals();
  std::raise(SIGTERM); // comes before the first file is written
  std::FILE* err = std::tmpfile();
  std::FILE* out = std::fopen("/dev/null", "w");
  const int rc =
      RunBatch(ParseArguments({"--year", "1993", "--yes", "--dir", dir.str()}), out, err);
  // Default handlers are put back so the caught signals cannot affect later tests.
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    std::signal(sig, SIG_DFL);
  std::fclose(out);
  std::rewind(err);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  std::fclose(err);
  EXPECT_EQ(rc, 128 + SIGTERM);
  EXPECT_NE(std::string(line).find("stopped by signal 15"), std::string::npos) << line;
  EXPECT_NE(std::string(line).find("formatting not done"), std::string::npos) << line;
  EXPECT_TRUE(Empty());
}

namespace {

// Runs the batch form with these arguments after "--dir DIR"; the lines on standard error.
int RunWith(const std::string& dir, std::vector<std::string> args, std::string& errText) {
  // --dir goes first so callers pass only the rest, and all of standard error is gathered into
  // errText.
  args.insert(args.begin(), {"--dir", dir});
  std::FILE* err = std::tmpfile();
  std::FILE* out = std::fopen("/dev/null", "w");
  const int rc = RunBatch(ParseArguments(args), out, err);
  std::fclose(out);
  std::rewind(err);
  errText.clear();
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, err) != nullptr)
    errText += buffer;
  std::fclose(err);
  return rc;
}

int YearIn(const std::string& dir) {
  int year = 0;
  // The status is ignored, so the result is 0 unless ReadDataYear sets year.
  store::ReadDataYear(dir, year);
  return year;
}

} // namespace

// A script or a mistyped --dir must not wipe a year: the batch form formats over one only when
// told to.
TEST_F(BatchRun, AYearInTheDirectoryIsKeptUnlessForced) {
  std::string err;
  ASSERT_EQ(RunWith(dir.str(), {"--year", "2026", "--yes"}, err), 0);
  // A file that is not one of the year's must survive the forced format.
  testing_support::PutFileBytes(dir.path() / "notes.txt", "mine");
  const std::string before = testing_support::FileBytes(dir.path() / "calendy.dat");
  EXPECT_EQ(RunWith(dir.str(), {"--year", "2027", "--yes"}, err), 1);
  EXPECT_NE(err.find("holds a year already (calendy.dat, calendz.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("--force"), std::string::npos) << err;
  // The refusal is a single line ending in its newline.
  EXPECT_EQ(err.find('\n'), err.size() - 1);
  EXPECT_EQ(testing_support::FileBytes(dir.path() / "calendy.dat"), before);
  // One file of a year is enough to refuse.
  TempDir one;
  // An empty jorindex.dat on its own is enough.
  testing_support::PutFileBytes(one.path() / "jorindex.dat", "");
  EXPECT_EQ(RunWith(one.str(), {"--year", "2027", "--yes"}, err), 1);
  EXPECT_NE(err.find("(jorindex.dat)"), std::string::npos) << err;

  EXPECT_EQ(RunWith(dir.str(), {"--year", "2027", "--yes", "--force"}, err), 0) << err;
  EXPECT_EQ(YearIn(dir.str()), 2027);
  EXPECT_EQ(testing_support::FileBytes(dir.path() / "notes.txt"), "mine");
}

// A run stopped between the two halves leaves a year kal refuses, not new January to June
// pages beside last year's July to December; the next whole run puts it right.
TEST_F(BatchRun, AStoppedRunLeavesAYearThatIsRefused) {
  std::string err;
  ASSERT_EQ(RunWith(dir.str(), {"--year", "2026", "--yes"}, err), 0);
  EXPECT_FALSE(store::CheckWholeYear(dir.str(), 2026).any());
  // Fails once calendy.dat is written. The header then says 2027, but the year is marked
  // unfinished and its check reports findings.
  platform::InjectFault(platform::FileOp::Write, 4, platform::io::WriteError); // calendz.dat
  EXPECT_EQ(RunWith(dir.str(), {"--year", "2027", "--yes", "--force"}, err), 1);
  platform::ClearFaults();
  EXPECT_EQ(YearIn(dir.str()), 2027);
  EXPECT_TRUE(store::FormattingUnfinished(dir.str()));
  EXPECT_TRUE(store::CheckWholeYear(dir.str(), 2027).any());
  // A whole forced run clears the unfinished mark and every finding.
  EXPECT_EQ(RunWith(dir.str(), {"--year", "2027", "--yes", "--force"}, err), 0) << err;
  EXPECT_FALSE(store::FormattingUnfinished(dir.str()));
  EXPECT_FALSE(store::CheckWholeYear(dir.str(), 2027).any());
}
