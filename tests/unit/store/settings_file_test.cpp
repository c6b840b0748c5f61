// The settings file: what it holds, each damaged line left out and named, and a write only when
// the user changed something, made whole or not at all.
#include "store/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "program_state.h"
#include "state/console_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { platform::ClearFaults(); }
};

const char* const kFirstRun =
    "# kal's settings: the choices made in the program, kept for its next start\n"
    "highlight = on\n"
    "insert = off\n"
    "menu-bar = on\n"
    "search = line\n"
    "dump = off\n"
    "print-hits = off\n"
    "printer-lines = 66\n";

TEST_F(SettingsFile, HoldsEveryChoiceAndReadsBackWhatItWrote) {
  EXPECT_EQ(store::SettingsText(), kFirstRun);
  console::state.HighlightPrompts = false;
  console::state.InsertMode = true;
  console::state.MenuBarMode = false;
  search::options.BooleanMode = 2;
  search::options.ExportMode = 1;
  search::options.PrintMode = 1;
  search::options.PrinterLines = 72;
  const std::string text = store::SettingsText();
  EXPECT_NE(text.find("highlight = off\ninsert = on\nmenu-bar = off\nsearch = fuzzy\n"
                      "dump = single\nprint-hits = on\nprinter-lines = 72\n"),
            std::string::npos);
  ResetProgramState();
  std::vector<std::string> problems;
  store::ParseSettings(text, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(store::SettingsText(), text);
}

TEST_F(SettingsFile, ADamagedOrUnknownLineIsLeftOutAndNamed) {
  struct Case {
    std::string line;
    std::string problem; // "" when the line is taken
  };
  const Case cases[] = {
      {"highlight = off", ""},
      {"  insert=on \r", ""},
      {"# a comment", ""},
      {"   ", ""},
      {"printer-lines = 255", ""},
      {"highlight = maybe", "line 1: \"maybe\" is no value of highlight (off|on)"},
      {"search = boolean", "line 1: \"boolean\" is no value of search (plain|line|fuzzy)"},
      {"printer-lines = 6", "line 1: \"6\" is no value of printer-lines (7 to 255)"},
      {"printer-lines = 256", "line 1: \"256\" is no value of printer-lines (7 to 255)"},
      {"printer-lines = 66x", "line 1: \"66x\" is no value of printer-lines (7 to 255)"},
      {"printer-lines = -66", "line 1: \"-66\" is no value of printer-lines (7 to 255)"},
      {"colour = red", "line 1: unknown setting \"colour\""},
      {"\x01\xff garbage", "line 1: not \"name = value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ResetProgramState();
    std::vector<std::string> problems;
    store::ParseSettings(c.line + "\nmenu-bar = off\n", problems);
    EXPECT_EQ(problems,
              c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
    EXPECT_FALSE(console::state.MenuBarMode); // the lines after it are read all the same
    if (!c.problem.empty()) {
      console::state.MenuBarMode = true;
      EXPECT_EQ(store::SettingsText(), kFirstRun); // nothing of the bad line was taken
    }
  }
}

TEST_F(SettingsFile, WrittenOnlyWhenTheUserChangedSomething) {
  TempDir home;
  const std::string path = home.str() + "kalmote/settings"; // its directory is made
  std::vector<std::string> problems;
  store::ReadSettingsFile(path, problems); // missing: the first run's values
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(store::SaveSettingsWhenChanged(path), 0);
  EXPECT_FALSE(std::filesystem::exists(path));

  console::state.InsertMode = true;
  EXPECT_EQ(store::SaveSettingsWhenChanged(path), 0);
  EXPECT_EQ(FileBytes(path), store::SettingsText());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "kalmote"),
                          std::filesystem::directory_iterator()),
            1); // no temporary left

  // A write that fails leaves the old file whole and is tried again next time.
  console::state.InsertMode = false;
  platform::InjectFault(platform::FileOp::Write, 1, 101);
  EXPECT_EQ(store::SaveSettingsWhenChanged(path), 101);
  EXPECT_NE(FileBytes(path).find("insert = on"), std::string::npos);
  EXPECT_EQ(store::SaveSettingsWhenChanged(path), 0);
  EXPECT_NE(FileBytes(path).find("insert = off"), std::string::npos);

  // Read back in a new run.
  ResetProgramState();
  PutFileBytes(path, "insert = on\nhighlight = off\nwhat = ever\n");
  store::ReadSettingsFile(path, problems);
  EXPECT_EQ(problems, std::vector<std::string>{"line 3: unknown setting \"what\""});
  EXPECT_TRUE(console::state.InsertMode);
  EXPECT_FALSE(console::state.HighlightPrompts);
  EXPECT_EQ(store::SaveSettingsWhenChanged(path), 0); // nothing changed: the file stays
  EXPECT_EQ(FileBytes(path), "insert = on\nhighlight = off\nwhat = ever\n");
}

} // namespace
