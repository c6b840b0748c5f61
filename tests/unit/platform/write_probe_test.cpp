/*
 * Unit tests for platform::ProbeWritable. They check that probing a writable directory returns 0
 * and leaves the directory's list of entries unchanged, even when regular files and symlinks
 * already use the probe's pivextst.<pid>.<n> names. They also check that an injected Create fault,
 * or a directory that does not exist, comes back as the matching io code.
 */
#include "platform/write_probe.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Lists only the direct entries of dir, as a set, so a comparison does not depend on the order in
// which the directory is read.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename());
  return names;
}

TEST(WriteProbe, WritableDirectoryLeavesNothingBehind) {
  testing_support::TempDir dir;
  EXPECT_EQ(platform::ProbeWritable(dir.str()), 0);
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(WriteProbe, NeverTouchesWhatWasThere) {
  // Files and links under the probe's own names, one of them the next name it would choose.
  testing_support::TempDir dir;
  testing_support::TempDir elsewhere;
  const std::string pid = std::to_string(getpid());
  // Names .0 to .7 become regular files for this process's pid. Names .8 and .9 become links
  // below.
  for (int n = 0; n < 8; ++n) {
    std::ofstream(dir.path() / ("pivextst." + pid + "." + std::to_string(n))) << "keep " << n;
  }
  std::ofstream(dir.path() / "pivextst.zzz") << "old probe file";
  std::ofstream(elsewhere.path() / "target") << "target";
  // A link to a real file outside dir: if the probe wrote through it, the check on target's text
  // would fail.
  fs::create_symlink(elsewhere.path() / "target", dir.path() / ("pivextst." + pid + ".8"));
  // A dangling link: creating a file through it would make "missing" appear in elsewhere.
  fs::create_symlink(elsewhere.path() / "missing", dir.path() / ("pivextst." + pid + ".9"));
  const auto before = Names(dir.path());

  // Several probes in a row must each remove their own file, so nothing builds up.
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(platform::ProbeWritable(dir.str()), 0);

  EXPECT_EQ(Names(dir.path()), before);
  std::string text;
  std::getline(std::ifstream(dir.path() / "pivextst.zzz"), text);
  EXPECT_EQ(text, "old probe file");
  std::getline(std::ifstream(elsewhere.path() / "target"), text);
  EXPECT_EQ(text, "target");
  EXPECT_FALSE(fs::exists(elsewhere.path() / "missing"));
}

TEST(WriteProbe, ReportsTheCodeOfAFailedCreate) {
  testing_support::TempDir dir;
  // The Create fault's code must come back unchanged from the probe.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  EXPECT_EQ(platform::ProbeWritable(dir.str()), platform::io::WriteProtected);
  // Faults are cleared so that the PathNotFound below comes from the real filesystem.
  platform::ClearFaults();
  EXPECT_TRUE(Names(dir.path()).empty());
  EXPECT_EQ(platform::ProbeWritable(dir.str() + "no-such-dir/"), platform::io::PathNotFound);
}

} // namespace
