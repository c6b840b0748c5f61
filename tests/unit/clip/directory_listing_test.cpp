// The directory listing on the headless screen: its pauses, its end, and what it leaves out.
#include "clip/directory_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "test_support.h"

using testing_support::Headless;
using testing_support::Keys;
using testing_support::PutFileBytes;
using testing_support::ScreenRow;
using testing_support::TempDir;

namespace {

class Directory : public ::testing::Test {
protected:
  void SetUp() override { testing_support::ResetProgramState(); }

  void MakeFiles(int count) {
    char name[32];
    for (int i = 1; i <= count; ++i) {
      std::snprintf(name, sizeof name, "file%02d.txt", i);
      PutFileBytes(dir_.path() / name, "x");
    }
  }

  // Lists with the keys, after the keys typed ahead; true when the listing ended by itself.
  bool List(const std::string& script, const std::string& typedAhead = "") {
    Headless(Keys(script));
    platform::PushKeyBytes(typedAhead);
    platform::Window(1, 16, 80, 25);
    try {
      clip::DosDirectory();
    } catch (const platform::KeysExhausted&) {
      return false;
    }
    return true;
  }

  // Rows 10 to 25 of the screen, the listing's window, without its empty rows at the bottom.
  std::vector<std::string> Listing() {
    std::vector<std::string> rows;
    for (int row = 10; row <= 25; ++row)
      rows.push_back(ScreenRow(row));
    while (!rows.empty() && rows.back().empty())
      rows.pop_back();
    return rows;
  }

  static std::string Name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "         file%02d.txt", i);
    return name;
  }

  TempDir dir_;
};

TEST_F(Directory, ThirtyNamesComeThirteenAtATime) {
  MakeFiles(30);
  const std::string typed = dir_.path().string() + "<Enter>";
  EXPECT_FALSE(List(typed));
  std::vector<std::string> first;
  for (int i = 1; i <= 13; ++i)
    first.push_back(Name(i));
  first.push_back("more...press space to continue");
  EXPECT_EQ(Listing(), first);

  EXPECT_FALSE(List(typed + " "));
  EXPECT_EQ(Listing().back(), "more...press space to continue");
  EXPECT_EQ(Listing()[Listing().size() - 2], Name(26));
  EXPECT_EQ(Listing()[Listing().size() - 14], Name(14)); // 13 names since the pause

  EXPECT_FALSE(List(typed + "  "));
  EXPECT_EQ(Listing().back(), "finished:press any key to exit");
  EXPECT_EQ(Listing()[Listing().size() - 2], Name(30));
  EXPECT_EQ(Listing()[Listing().size() - 6], Name(26));

  EXPECT_TRUE(List(typed + "  x"));
}

TEST_F(Directory, PausesAndTheEndByNumberOfFiles) {
  // The keys each listing waits for before it ends: one per pause, one at the end.
  const std::pair<int, int> cases[] = {{1, 1}, {13, 1}, {14, 2}, {26, 2}, {27, 3}};
  for (const auto& [files, waits] : cases) {
    SetUp();
    TempDir dir;
    char name[32];
    for (int i = 1; i <= files; ++i) {
      std::snprintf(name, sizeof name, "f%02d", i);
      PutFileBytes(dir.path() / name, "");
    }
    const std::string typed = dir.path().string() + "<Enter>";
    EXPECT_FALSE(List(typed + std::string(static_cast<std::size_t>(waits - 1), ' '))) << files;
    EXPECT_EQ(Listing().back(), "finished:press any key to exit") << files;
    EXPECT_TRUE(List(typed + std::string(static_cast<std::size_t>(waits), ' '))) << files;
  }
}

TEST_F(Directory, NoFilesFound) {
  std::filesystem::create_directory(dir_.path() / "only-a-directory");
  PutFileBytes(dir_.path() / ".hidden", "x");
  for (const std::string& typed : {dir_.path().string(), dir_.str() + "missing"}) {
    EXPECT_FALSE(List(typed + "<Enter>")) << typed;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"no files found", "press any key to exit"}));
    EXPECT_EQ(testing_support::AttrAt(1, 10), 14);
  }
  MakeFiles(3);
  platform::InjectFault(platform::FileOp::List, 1, platform::io::AccessDenied);
  EXPECT_FALSE(List(dir_.path().string() + "<Enter>"));
  EXPECT_EQ(Listing().front(), "no files found");
}

// UTF-8 names show their code-page letters; other bytes show as their own glyphs.
TEST_F(Directory, OnlyRegularFilesInByteOrder) {
  for (const char* name : {"b", "B", "a b", "_x", "Z\x01", "caf\xc3\xa9", "\xff"})
    PutFileBytes(dir_.path() / name, "");
  std::filesystem::create_directory(dir_.path() / "sub");
  PutFileBytes(dir_.path() / ".dot", "");
  const std::string longName(200, 'n');
  PutFileBytes(dir_.path() / longName, "");
  EXPECT_FALSE(List(dir_.str() + "<Enter>")); // a trailing "/" as typed
  EXPECT_EQ(Listing(), (std::vector<std::string>{
                           "         B", "         Z\x01", "         _x", "         a b",
                           "         b", "         caf\x82", "         " + longName.substr(0, 71),
                           "         \xff", "finished:press any key to exit"}));
  setenv("HOME", dir_.path().c_str(), 1);
  EXPECT_FALSE(List("~<Enter>"));
  EXPECT_EQ(Listing().front(), "         B");
}

// A typed "é" arrives as its code page byte (130); the directory's name on the disk is UTF-8.
TEST_F(Directory, ADirectoryWithAccentsIsListed) {
  std::filesystem::create_directory(dir_.path() / "jos\xC3\xA9");
  PutFileBytes(dir_.path() / "jos\xC3\xA9" / "caf\xC3\xA9", "");
  EXPECT_FALSE(List(dir_.str() + "jos\x82<Enter>"));
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"         caf\x82", "finished:press any key to exit"}));
}

TEST_F(Directory, EscEndsTheListing) {
  MakeFiles(30);
  EXPECT_TRUE(List(dir_.path().string() + "<Enter><Esc>")); // at the first pause
  // An extended key at the pause is no answer; the listing waits on.
  EXPECT_FALSE(List(dir_.path().string() + "<Enter><Down>"));
  EXPECT_EQ(Listing().back(), "more...press space to continue");
  // Typed ahead: a waiting Esc is read before the names go by.
  EXPECT_TRUE(List("<Esc>"));
  // Arrow keys typed ahead are read and passed over: the names go on to the pause.
  const std::string down{'\0', platform::scan::Down};
  EXPECT_FALSE(List("", dir_.path().string() + "\r" + down + down));
  std::vector<std::string> first;
  for (int i = 1; i <= 13; ++i)
    first.push_back(Name(i));
  first.push_back("more...press space to continue");
  EXPECT_EQ(Listing(), first);
  EXPECT_TRUE(List("<Enter>")); // an empty answer
}

TEST_F(Directory, PromptAndTheCallersWindow) {
  EXPECT_FALSE(List(""));
  EXPECT_EQ(ScreenRow(6), std::string(34, ' ') + "DIRECTORY OF DOS FILES");
  EXPECT_EQ(ScreenRow(10), "(<ESC> to exit)");
  EXPECT_EQ(ScreenRow(12), "DIRECTORY TO SEARCH:");
  EXPECT_TRUE(List("<Enter>"));
  EXPECT_EQ(platform::CurrentWindow().y1, 16);
}

} // namespace
