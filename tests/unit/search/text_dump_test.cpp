/*
 * Tests the text dump that a search writes when ExportMode is on. They cover the format of one
 * dump line, the directory prompt and its refusals, free-space and write faults, and the cut-off
 * when space runs low. Every fixture test resets program state, builds 2026 with day 5 holding two
 * matching entries out of three and day 200 holding one, and points HOME at an empty temporary
 * directory. Each test then runs a "dentist" search driven by a key script: Enter at the month,
 * the answer to the dump prompt, then keys for the message boxes and the browser. Injected faults
 * and free space go through the platform file layer and are cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "program_state.h"
#include "search/search_driver.h"
#include "search/text_dump.h"
#include "search_fixture.h"
#include "state/search_state.h"
#include "test_support.h"

using namespace search_testing;
using testing_support::FileBytes;
using testing_support::TempDir;

namespace {

// Pads a slot to its 50-character width so that expected bytes match what the records hold.
std::string Slot(const std::string& text) { return text + std::string(50 - text.size(), ' '); }

TEST(DumpLine, Bytes) {
  // The date is mm/dd/yy from the last two digits of the year, and "appointments" is shortened to
  // "appoint" while "diary" and "journal" stay whole; six spaces follow the parenthesis in each
  // case.
  EXPECT_EQ(search::DumpLineText(1990, 6, 5, "appointments", Slot("Dentist 10 am")),
            "06/05/90     (appoint)      " + Slot("Dentist 10 am"));
  EXPECT_EQ(search::DumpLineText(2026, 12, 31, "diary", Slot("*Party")),
            "12/31/26     (diary)      " + Slot("*Party"));
  EXPECT_EQ(search::DumpLineText(2000, 1, 9, "journal", Slot("x")).substr(0, 28),
            "01/09/00     (journal)      ");
  // Only an exact empty slot, "-1" or "*" is skipped, so ":-1" and "**" are still dumped.
  for (const std::string& skipped : {Slot(""), Slot("-1"), Slot("*")})
    EXPECT_TRUE(search::DumpSkipsSlot(skipped)) << skipped;
  EXPECT_FALSE(search::DumpSkipsSlot(Slot(":-1")));
  EXPECT_FALSE(search::DumpSkipsSlot(Slot("**")));
}

class TextDump : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgramState();
    year = std::make_unique<SearchYear>(2026);
    // "lunch" does not match, so day 5 yields two lines.
    year->PutDay(5, {"Dentist 10 am", "*dentist again", "lunch"});
    year->PutDay(200, {"Dentist"});
    search::options.ExportMode = 1;
    setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override { platform::ClearFaults(); }

  // A search for "dentist" with the keys typed at the month and the dump prompt.
  WatchedScreen& Search(std::string_view keys) {
    WatchedScreen& screen = Watch(keys);
    search::options.SearchText = "dentist";
    search::SearchBook(ScriptedBrowse);
    return screen;
  }
  std::string Dumped() const { return FileBytes(out.path() / "caldump.txt"); }
  std::vector<std::string> FilesIn(const TempDir& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::unique_ptr<SearchYear> year;
  TempDir out;
  TempDir home;
  // Day 200 of 2026 is July 19, because January to June hold 181 days and 200 - 181 = 19. Each
  // line is a 28-byte prefix, a 50-byte slot and CRLF, which makes 80 bytes.
  const std::string lines = "01/05/26     (appoint)      " + Slot("Dentist 10 am") + "\r\n" +
                            "01/05/26     (appoint)      " + Slot("*dentist again") + "\r\n" +
                            "07/19/26     (appoint)      " + Slot("Dentist") + "\r\n";
};

TEST_F(TextDump, SingleAndDoubleSpaced) {
  // out.str() ends in "/"; the final "x" is the key for the browser.
  Search("<Enter>" + out.str() + "<Enter>x");
  EXPECT_EQ(Dumped(), lines);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"caldump.txt"});

  // Mode 2 writes each line followed by an extra blank line.
  search::options.ExportMode = 2;
  // The path as typed, without its final "/"; the old dump is replaced.
  Search("<Enter>" + out.path().string() + "<Enter>x");
  std::string doubled;
  // Splits the expected single-spaced lines at each CRLF and rebuilds them with a doubled line
  // end.
  for (std::size_t at = 0, end; (end = lines.find("\r\n", at)) != std::string::npos; at = end + 2)
    doubled += lines.substr(at, end - at) + "\r\n\r\n";
  EXPECT_EQ(Dumped(), doubled);
}

TEST_F(TextDump, HomeDirectoryAndHugeFreeSpace) {
  platform::InjectFreeSpace(5'000'000'000LL); // beyond 32 bits
  // "~" stands for the HOME directory set in SetUp.
  Search("<Enter>~<Enter>x");
  EXPECT_EQ(FileBytes(home.path() / "caldump.txt"), lines);
}

// Typed letters arrive as code page bytes (a typed "é" is 130); on the disk the directory's
// name is UTF-8.
TEST_F(TextDump, ADirectoryWithAccentsTakesTheDump) {
  const std::filesystem::path jose = out.path() / "jos\xC3\xA9";
  std::filesystem::create_directory(jose);
  WatchedScreen& screen = Search("<Enter>" + out.str() + "jos\x82<Enter>x");
  // The echoed answer keeps the typed code page byte, while the dump lands in the UTF-8 named
  // directory.
  EXPECT_TRUE(screen.Showed(out.str() + "jos\x82"));
  EXPECT_FALSE(screen.Showed("Disk not available in path"));
  EXPECT_EQ(FileBytes(jose / "caldump.txt"), lines);
}

TEST_F(TextDump, RefusedDirectoriesAskAgain) {
  TempDir readOnly;
  testing_support::PutFileBytes(out.path() / "plain", "x");
  std::filesystem::create_symlink(out.path() / "gone", out.path() / "dangling");
  // The path is 300 characters long and points at no existing directory.
  const std::string tooLong = "/" + std::string(299, 'd');
  const struct {
    std::string answer;
    const char* message;
  } cases[] = {
      {"relative/dir", "Must begin with / or ~"},
      {out.str() + "plain", "Disk not available in path"},
      {out.str() + "dangling", "Disk not available in path"},
      {out.str() + "missing", "Disk not available in path"},
      {tooLong, "Disk not available in path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.substr(0, 40));
    // Refused, then Continue, then a good answer.
    WatchedScreen& screen = Search("<Enter>" + c.answer + "<Enter>c" + out.str() + "<Enter>x");
    EXPECT_TRUE(screen.Showed(c.message));
    EXPECT_TRUE(screen.Showed("<C>ontinue <A>bort the text_dump"));
    EXPECT_EQ(Dumped(), lines);
  }
}

TEST_F(TextDump, NoSpaceOrNoWritingAndAbort) {
  const struct {
    std::int64_t freeBytes;
    bool protectedDisk;
    const char* message;
  } cases[] = {
      {3072, false, "Not enough disk space in path"},
      {-1, true, "Disk is write protected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform::ClearFaults();
    // A negative value means no free-space figure is injected for that case.
    if (c.freeBytes >= 0) platform::InjectFreeSpace(c.freeBytes);
    // The first file creation fails as write-protected.
    if (c.protectedDisk)
      platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
    // Abort: the search goes on without a dump.
    WatchedScreen& screen = Search("<Enter>" + out.str() + "<Enter>a<Esc>");
    EXPECT_TRUE(screen.Showed(c.message));
    // After an abort the browser still lists all three hits.
    EXPECT_EQ(browseCalls.back().lines.size(), 3u);
    EXPECT_TRUE(FilesIn(out).empty());
  }
}

TEST_F(TextDump, EmptyAnswerSearchesWithoutDump) {
  Search("<Enter><Enter><Esc>");
  EXPECT_EQ(browseCalls.back().lines.size(), 3u);
  EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(TextDump, FileThatCannotBeMadeSearchesWithoutDump) {
  // The probe creates one file, the dump the next.
  platform::InjectFault(platform::FileOp::Create, 2, platform::io::WriteProtected);
  WatchedScreen& screen = Search("<Enter>" + out.str() + "<Enter><Esc>");
  EXPECT_TRUE(screen.Showed("File path incorrect or"));
  EXPECT_EQ(browseCalls.back().lines.size(), 3u);
  EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(TextDump, FailedWritesLeaveNoDump) {
  for (auto op : {platform::FileOp::Write, platform::FileOp::Flush, platform::FileOp::Rename,
                  platform::FileOp::Close}) {
    SCOPED_TRACE(static_cast<int>(op));
    platform::ClearFaults();
    testing_support::PutFileBytes(out.path() / "caldump.txt", "an earlier dump\r\n");
    if (op == platform::FileOp::Close) {
      // Every close fails (the search ignores those of its data files); a faulted close still
      // closes.
      for (int nth = 1; nth <= 20; ++nth)
        platform::InjectFault(op, nth, platform::io::WriteError);
    } else {
      // A Write fault hits the second write; the other operations fail on their first call.
      platform::InjectFault(op, op == platform::FileOp::Write ? 2 : 1, platform::io::WriteError);
    }
    WatchedScreen& screen = Search("<Enter>" + out.str() + "<Enter>x");
    EXPECT_TRUE(screen.Showed("FILE WRITE ERROR"));
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"caldump.txt"});
    // The earlier dump survives byte for byte, so a failed dump never replaces it.
    EXPECT_EQ(Dumped(), "an earlier dump\r\n");
  }
}

TEST_F(TextDump, RunsOutOfSpace) {
  // 3,200 bytes free: after the first day's two lines (88 bytes each) 2,048 or less remain? No:
  // 3,200 - 176 = 3,024 > 2,048, so lines go on until the running count leaves 2,048 or less.
  for (int day = 10; day <= 30; ++day)
    year->PutDay(day, {"dentist"});
  // The count drops by 88 per line: 3200 - 13 * 88 = 2056 is still above 2048, but 3200 - 14 * 88
  // = 1968 is not, so writing stops after the fourteenth line.
  platform::InjectFreeSpace(3200);
  WatchedScreen& screen = Search("<Enter>" + out.str() + "<Enter>x");
  EXPECT_TRUE(screen.Showed("Textfile closed"));
  EXPECT_TRUE(screen.Showed("Due to lack of diskspace"));
  // What was written is kept: 14 lines of 78 bytes, counted as 88 each (3,200 - 14 * 88 < 2,048).
  const std::string dump = Dumped();
  EXPECT_EQ(dump.size(), 14u * 80u);
  // The first 80 bytes are the first expected line, Dentist on January 5.
  EXPECT_EQ(dump.substr(0, 80), lines.substr(0, 80));
}

} // namespace
