// The files kal sync keeps and reads: its state, written whole and read back exactly, and the
// vdir's files, named as vdirsyncer names them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/sync_state.h"
#include "cli/vdir.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory under /tmp and deletes it, with everything inside, when the
// object goes out of scope.
class TempDir {
public:
  TempDir() {
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array.
    char name[] = "/tmp/kal-sync-test.XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  // Binary mode writes bytes such as "\r\n" unchanged.
  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << contents;
  }

private:
  std::string path_;
};

// A state full of hard cases: blanks, '%' and a tab in names, and entry texts with a code-page
// byte, a control byte, a trailing blank and an embedded NUL. The length 8 keeps the NUL, which a
// plain literal would cut off. The last file has no entries.
cli::SyncState AState() {
  cli::SyncState state;
  state.vdir = "/home/me/my calendars/kal%50/";
  state.year = 2026;
  state.files.push_back({"20260305-appointments-1a2b@kalmote",
                         "0f3c.ics",
                         "h1",
                         {{1, "2026-03-05", "9:00 Dentist; 100% sure"}}});
  state.files.push_back({"uid with blanks\tand tab",
                         "x.ics",
                         "h2",
                         {{2, "2026-03-06", "*Caf\x82 \x01 ends in a blank "},
                          {3, "2026-03-07", std::string("nul\0byte", 8)}}});
  state.files.push_back({"empty-series", "e.ics", "h3", {}});
  return state;
}

TEST(SyncStateFile, WhatIsWrittenReadsBackExactlyAndStaysAscii) {
  const cli::SyncState state = AState();
  const std::string text = cli::FormatSyncState(state);
  // The written text may hold only printable ASCII and newlines, so every odd byte above has to be
  // escaped and then restored by parsing.
  for (char c : text)
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  cli::SyncState back;
  std::string why;
  ASSERT_TRUE(cli::ParseSyncState(text, back, why)) << why;
  EXPECT_EQ(back.vdir, state.vdir);
  EXPECT_EQ(back.year, state.year);
  EXPECT_EQ(back.files, state.files);

  TempDir dir;
  // The parent directories do not exist yet, so writing must create them.
  const std::string path = dir.path() + "/state/deeper/s.state";
  ASSERT_EQ(cli::WriteSyncState(path, state), platform::io::Ok);
  ASSERT_EQ(cli::ReadSyncState(path, back, why), platform::io::Ok);
  EXPECT_EQ(why, "");
  EXPECT_EQ(back.files, state.files);
  // No state yet: the empty state of a first sync.
  ASSERT_EQ(cli::ReadSyncState(dir.path() + "/none.state", back, why), platform::io::Ok);
  EXPECT_EQ(why, "");
  EXPECT_TRUE(back.files.empty());
  ASSERT_EQ(cli::ReadSyncState(dir.path() + "/no/such/place.state", back, why), platform::io::Ok);
  EXPECT_TRUE(back.files.empty());
}

TEST(SyncStateFile, AnythingElseIsRefusedNamingTheLine) {
  const std::string good = cli::FormatSyncState(AState());
  const std::pair<std::string, std::string> bad[] = {
      {"", "it is empty"},
      {"kalmote sync state 2\n", "line 1"},
      {good.substr(0, good.size() - 1), "cut short"},
      {good + "entry 4 2026-01-01 x\n", "line 10"},
      {good + "entry 1 2026-1-01 x\n", "line 10"},
      {good + "entry 1 2026-01-01 x y\n", "line 10"},
      {good + "file a b\n", "line 10"},
      {good + "file a b %4\n", "line 10"},
      {good + "file a b %GG\n", "line 10"},
      {good + "year x\n", "line 10"},
      {"kalmote sync state 1\nentry 1 2026-01-01 orphan\n", "line 2"},
  };
  for (const auto& [text, where] : bad) {
    cli::SyncState state;
    std::string why;
    EXPECT_FALSE(cli::ParseSyncState(text, state, why)) << text;
    EXPECT_NE(why.find(where), std::string::npos) << why;
  }
}

TEST(SyncStateFile, LivesUnderTheUsersStateDirectoryOnePerVdirAndYear) {
  // HOME is saved so it can be put back after the test changes it.
  const char* oldHome = std::getenv("HOME");
  const std::string home = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/me", 1);
  ::setenv("XDG_STATE_HOME", "/xdg/state", 1);
  EXPECT_EQ(cli::SyncStateDirectory(), "/xdg/state/kalmote/");
  ::setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: ignored, as XDG says
  EXPECT_EQ(cli::SyncStateDirectory(), "/home/me/.local/state/kalmote/");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(cli::SyncStateDirectory(), "/home/me/.local/state/kalmote/");
  ::setenv("HOME", home.c_str(), 1);

  // A trailing slash makes no difference. The name starts with the vdir's last path component and
  // ends with the year, yet still differs for two paths that share that component.
  const std::string a = cli::SyncStateFileName("/home/me/cal/kal/", 2026);
  EXPECT_EQ(a, cli::SyncStateFileName("/home/me/cal/kal", 2026));
  EXPECT_TRUE(a.starts_with("sync-kal-") && a.ends_with("-2026.state")) << a;
  EXPECT_NE(a, cli::SyncStateFileName("/home/me/cal/kal", 2027));
  EXPECT_NE(a, cli::SyncStateFileName("/home/you/cal/kal", 2026));
  // Blanks, slashes and a leading dot in the path must not reach the file name.
  const std::string odd = cli::SyncStateFileName("/tmp/../a b/.hidden", 2026);
  EXPECT_EQ(odd.find_first_of(" /"), std::string::npos) << odd;
  EXPECT_NE(odd[0], '.');
}

// A UID made only of letters, digits and "-_.+" keeps its own name. Anything else, including '@',
// becomes 32 lowercase hex characters; find_first_not_of stops at the '.' of ".ics" at index 32.
TEST(VdirFiles, NamedByTheUidWhenItIsSafeElseByItsHash) {
  EXPECT_EQ(cli::VdirFileName("abc-DEF_1.2+3"), "abc-DEF_1.2+3.ics");
  const std::string unsafe[] = {
      "20260305-appointments-1a2b@kalmote", "../../etc/passwd", "a b", "", "ä", "a/b"};
  for (const std::string& uid : unsafe) {
    const std::string name = cli::VdirFileName(uid);
    EXPECT_EQ(name.size(), 32u + 4u) << uid;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u) << uid;
  }
  EXPECT_NE(cli::VdirFileName("a b"), cli::VdirFileName("a/b"));
}

// Only regular, non-hidden ".ics" files are read, sorted by name, and an empty file counts. An
// oversized file is reported as a problem, while the directory, the symlink and the other skipped
// names are not.
TEST(VdirFiles, ReadsTheIcsFilesAndNamesTheOnesItCannotRead) {
  TempDir dir;
  dir.Write("b.ics", "BEGIN:VCALENDAR\r\n");
  dir.Write("a.ics", "");
  dir.Write("notes.txt", "not ours");
  dir.Write(".hidden.ics", "a temporary");
  dir.Write("huge.ics", std::string(cli::kMostVdirFileBytes + 1, 'x'));
  fs::create_directory(dir.path() + "/sub.ics");
  fs::create_symlink(dir.path() + "/b.ics", dir.path() + "/link.ics");

  cli::VdirListing listing;
  std::string why;
  ASSERT_TRUE(cli::ReadVdir(dir.path(), listing, why)) << why;
  ASSERT_EQ(listing.files.size(), 2u);
  EXPECT_EQ(listing.files[0].name, "a.ics");
  EXPECT_EQ(listing.files[1].name, "b.ics");
  EXPECT_EQ(listing.files[1].contents, "BEGIN:VCALENDAR\r\n");
  EXPECT_NE(listing.files[0].hash, listing.files[1].hash);
  ASSERT_EQ(listing.problems.size(), 1u);
  EXPECT_EQ(listing.problems[0].name, "huge.ics");

  EXPECT_FALSE(cli::ReadVdir(dir.path() + "/missing", listing, why));
  EXPECT_NE(why.find("missing"), std::string::npos);
}

// Each write replaces the whole file.
TEST(VdirFiles, WritesWholeAndClearsOnlyTheTemporariesOfDeadWriters) {
  TempDir dir;
  ASSERT_EQ(cli::WriteVdirFile(dir.path(), "x.ics", "one"), platform::io::Ok);
  ASSERT_EQ(cli::WriteVdirFile(dir.path(), "x.ics", "two"), platform::io::Ok);
  std::ifstream in(dir.path() + "/x.ics");
  std::string read;
  std::getline(in, read);
  EXPECT_EQ(read, "two");

  // The parent's pid belongs to a running process, so this temporary is treated as in use.
  // 999999999 stands for a writer that no longer runs.
  const std::string mine = ".y.ics." + std::to_string(::getppid()) + ".1";
  dir.Write(mine, "a writer still at work");
  dir.Write(".y.ics.999999999.1", "left by a killed writer");
  dir.Write(".y.txt.999999999.1", "none of ours");
  dir.Write(".z.ics", "none of ours");
  // Only ".ics" temporaries that carry a dead writer's pid are removed; the ".txt" one and the one
  // with no pid stay.
  cli::RemoveDeadTemporaries(dir.path());
  EXPECT_TRUE(fs::exists(dir.path() + "/" + mine));
  EXPECT_FALSE(fs::exists(dir.path() + "/.y.ics.999999999.1"));
  EXPECT_TRUE(fs::exists(dir.path() + "/.y.txt.999999999.1"));
  EXPECT_TRUE(fs::exists(dir.path() + "/.z.ics"));

  EXPECT_EQ(cli::RemoveVdirFile(dir.path(), "x.ics"), platform::io::Ok);
  // Removing a file that is already gone still returns Ok.
  EXPECT_EQ(cli::RemoveVdirFile(dir.path(), "x.ics"), platform::io::Ok); // already gone
  EXPECT_FALSE(fs::exists(dir.path() + "/x.ics"));
}

} // namespace
