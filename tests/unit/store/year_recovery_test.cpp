/*
 * Covers the start-up clean-up and checks on a year's data directory. Temporary files are
 * recognised by name and owning process number, and only regular files of processes that have
 * ended are removed, whether in the data directory or beside the start-up file. A year is also
 * checked for day files that are short, missing or begun as a page of a different year.
 * WriteWholeYear and WriteYearFile build the files, and DeadPid supplies a process number known to
 * have exited.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/year_recovery.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// The number of a process that has ended.
long DeadPid() {
  // The child exits at once and is reaped by waitpid, so the returned number belonged to a process
  // that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Recognised names are "pivextst.<pid>.<n>" and a dot-prefixed index file name followed by
// ".<pid>.<n>". A non-numeric pid, a missing or extra part, a missing leading dot, or a .cfg base
// all fail. The pid is reported only for recognised names.
TEST(YearRecovery, OnlyOurOwnTemporaryNamesAreRecognised) {
  struct Case {
    const char* name;
    bool ours;
    long pid;
  };
  const Case cases[] = {
      {"pivextst.4242.1", true, 4242},   {".calindex.dat.17.3", true, 17},
      {".newindex.dat.99.12", true, 99}, {"pivextst.4242", false, 0},
      {"pivextst.42a.1", false, 0},      {"pivextst..1", false, 0},
      {"pivextst.4242.1.bak", false, 0}, {".calnew2.cfg.17.3", false, 0},
      {"calindex.dat.17.3", false, 0},   {"notes.txt", false, 0},
  };
  for (const Case& c : cases) {
    long pid = 0;
    EXPECT_EQ(store::IsOwnTempName(c.name, pid), c.ours) << c.name;
    if (c.ours) {
      EXPECT_EQ(pid, c.pid) << c.name;
    }
  }
}

TEST(YearRecovery, StaleTemporaryFilesOfAGoneProcessAreRemoved) {
  TempDir dir;
  WriteWholeYear(dir.str(), 2027);
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(::getpid());
  // Removal needs both a recognised name and a process that has ended; files of this live process
  // and unrelated names are kept.
  const std::string removed[] = {"pivextst." + dead + ".1", ".jorindex.dat." + dead + ".4"};
  const std::string kept[] = {"pivextst." + alive + ".1", ".calindex.dat." + alive + ".2",
                              "pivextst.notes", "letter.txt"};
  for (const auto& name : removed)
    PutFileBytes(dir.path() / name, "x");
  for (const auto& name : kept)
    PutFileBytes(dir.path() / name, "x");
  // A link and a directory with our pattern are none of our temporary files.
  std::filesystem::create_symlink(dir.path() / "letter.txt",
                                  dir.path() / ("pivextst." + dead + ".2"));
  // A symbolic link and a directory carrying a dead process's temporary name must survive, since
  // only regular files count.
  std::filesystem::create_directory(dir.path() / ("pivextst." + dead + ".3"));

  store::RecoverDataDirectory(dir.str());
  for (const auto& name : removed)
    EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
  for (const auto& name : kept)
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / ("pivextst." + dead + ".2")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ("pivextst." + dead + ".3")));
}

// A file is whole when it holds at least its half-year of records, so extra records past 184 are
// accepted. Zero records, 180 in a common-year first half, or no file at all make it incomplete.
TEST(YearRecovery, AnIncompleteYearNamesItsFile) {
  struct Case {
    const char* what;
    const char* file;
    int records; // -1: missing
    const char* named;
  };
  const Case cases[] = {
      {"a whole year", "calendz.dat", 184, ""},
      {"extra bytes past the year", "newsz.dat", 190, ""},
      {"an empty second half", "calendz.dat", 0, "calendz.dat"},
      {"a short first half", "journaly.dat", 180, "journaly.dat"},
      {"a missing file", "newsz.dat", -1, "newsz.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteWholeYear(dir.str(), 2027);
    std::filesystem::remove(dir.path() / c.file);
    if (c.records >= 0) WriteYearFile(dir.str(), c.file, 2027, c.records);
    EXPECT_EQ(store::IncompleteYearFile(dir.str(), 2027), c.named);
  }
  TempDir leap;
  WriteWholeYear(leap.str(), 2028);
  // In a leap year the first half needs 182 records, so 181 is short.
  WriteYearFile(leap.str(), "calendy.dat", 2028, 181); // June 30 missing in a leap year
  EXPECT_EQ(store::IncompleteYearFile(leap.str(), 2028), "calendy.dat");
}

// Each case swaps one file for 184 records written for another year. A year 28 years earlier (1999
// for 2027) is expected to pass, since its weekdays fall the same. CheckWholeYear reports the same
// file as FileOfAnotherYear.
TEST(YearRecovery, EachFileBeginsAsAPageOfTheYear) {
  const struct {
    const char* what;
    std::string file;
    int otherYear;
    std::string named;
  } cases[] = {
      {"a whole year", "", 0, ""},
      {"last year's July to December", "calendz.dat", 2026, "calendz.dat"},
      {"next year's journal, January to June", "journaly.dat", 2028, "journaly.dat"},
      {"a diary of 28 years before, the same weekdays", "newsz.dat", 1999, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteWholeYear(dir.str(), 2027);
    if (!c.file.empty()) WriteYearFile(dir.str(), c.file, c.otherYear, 184);
    EXPECT_EQ(store::FileOfAnotherYear(dir.str(), 2027), c.named);
    EXPECT_EQ(store::CheckWholeYear(dir.str(), 2027).file, c.named);
  }
  TempDir marked;
  WriteWholeYear(marked.str(), 2027);
  // A .vskformatting file marks the year as not usable even when every day file is whole.
  PutFileBytes(marked.path() / ".vskformatting", "");
  EXPECT_TRUE(store::CheckWholeYear(marked.str(), 2027).any());
}

// XDG_CONFIG_HOME is pointed at a temporary tree and the working directory at another, so both
// config locations are under the test's control.
TEST(YearRecovery, StaleTemporaryFilesBesideTheStartUpFileAreRemoved) {
  TempDir work, config;
  const WorkingDirectory inWork(work);
  const std::string savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  std::filesystem::create_directories(config.path() / "kalmote");
  const std::string user = config.str() + "kalmote/";
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(::getpid());
  // Temporaries of calnew2.cfg and of the start-up file name given to the call are removed from
  // the working directory. In the user directory the temporaries of calnew2.cfg and of settings
  // are removed.
  const std::string removed[] = {
      work.str() + ".calnew2.cfg." + dead + ".1", work.str() + ".mine.cfg." + dead + ".2",
      user + ".calnew2.cfg." + dead + ".3", user + ".settings." + dead + ".1"};
  // These are kept: names of this live process, a non-numeric suffix, an unrelated dot-file, and a
  // name without the leading dot.
  const std::string kept[] = {work.str() + ".calnew2.cfg." + alive + ".1",
                              user + ".settings." + alive + ".2",
                              work.str() + ".calnew2.cfg.old",
                              work.str() + ".notes.txt." + dead + ".1",
                              work.str() + "calnew2.cfg",
                              user + "calnew2.cfg." + dead + ".1"};
  for (const auto& path : removed)
    PutFileBytes(path, "x");
  for (const auto& path : kept)
    PutFileBytes(path, "x");
  store::RecoverConfigDirectories("mine.cfg");
  for (const auto& path : removed)
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const auto& path : kept)
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  // The caller's XDG_CONFIG_HOME is restored, or unset if it was empty, so later tests see the
  // original environment.
  if (savedXdg.empty()) {
    ::unsetenv("XDG_CONFIG_HOME");
  } else {
    ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  }
}

} // namespace
