/*
 * Tests the shell's main loop and its ways of ending, using a 2027 year on disk and a clock fixed
 * at March 15, 2027, which is day 74 (31 + 28 + 15). SetUp writes the year files, the three index
 * files and a config file in the start directory, then runs StartUp. The end of the program
 * arrives as a ProgramEnded exception, caught either by RunUntilEnd or by EXPECT_THROW. The tests
 * cover quitting with and without index changes, the notices shown at quit, tool commands that
 * choose no day, and TerminateInOrder writing pending indexes, saving an edit in progress and
 * keeping a partly written text dump.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "end_catcher.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "search/text_dump.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Keeps the text of every frame handed to the terminal.
class FrameRecorder : public platform::HeadlessBackend {
public:
  void Present(const platform::ScreenImage& cells, int col, int row, bool visible) override {
    HeadlessBackend::Present(cells, col, row, visible);
    std::string text;
    // Only each cell's character is kept, so a frame becomes a flat string of every cell in order.
    for (const platform::Cell& cell : cells)
      text += static_cast<char>(cell.ch);
    frames.push_back(text);
  }
  bool Showed(const std::string& text) const {
    for (const std::string& frame : frames) {
      if (frame.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> frames;
};

class MainLoop : public ::testing::Test {
protected:
  testing_support::ConfigHome configHome; // first, so it outlives what the test starts
  void SetUp() override {
    ResetProgramState();
    platform::SetClock(platform::DateTime{2027, 3, 15, 1, 9, 0, 0, 0});
    WriteWholeYear(year.str(), 2027);
    // The topic "dentist" starts with an empty list of days; a change adds " 74" on the second
    // line.
    PutFileBytes(year.str() + "calindex.dat", "dentist\r\n\r\n");
    PutFileBytes(year.str() + "jorindex.dat", "");
    PutFileBytes(year.str() + "newindex.dat", "");
    // A relative path, so the config lands in the start directory that inStart has made current.
    PutFileBytes("calnew2.cfg", year.str() + "\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
    shell::StartUp(false);
  }
  void TearDown() override {
    platform::ClearFaults();
    platform::SetClock(std::nullopt);
    // CleanExit is set back to true so the next test starts from the usual value.
    shell::flags.CleanExit = true;
  }
  // Runs the loop until the program ends; returns its exit code.
  int RunUntilEnd() {
    try {
      shell::MainLoop();
    } catch (const ProgramEnded& end) {
      return end.code;
    }
    ADD_FAILURE() << "the main loop returned";
    return -1;
  }

  TempDir start, year;
  // Members are built in declaration order, so start exists before inStart makes it the working
  // directory.
  WorkingDirectory inStart{start};
  EndCatcher ending;
};

TEST_F(MainLoop, QuitWithoutChangesWritesNoIndex) {
  Headless("<Esc>quit<Enter>");
  EXPECT_EQ(RunUntilEnd(), 0);
  EXPECT_TRUE(shell::flags.CleanExit);
  EXPECT_EQ(FileBytes(year.str() + "calindex.dat"), "dentist\r\n\r\n");
  // The page shown at quit is day 74, the day the fixed clock gives.
  EXPECT_EQ(store::DayPage.header.substr(0, 26), "day 74                    ");
}

TEST_F(MainLoop, AChangedIndexIsWrittenAtQuit) {
  Headless("<Esc>add<Enter>the dentist<Enter>n<Enter><Esc>quit<Enter>");
  EXPECT_EQ(RunUntilEnd(), 0);
  EXPECT_TRUE(shell::flags.CleanExit);
  EXPECT_EQ(FileBytes(year.str() + "calindex.dat"), "dentist\r\n 74\r\n");
  EXPECT_EQ(RecordOf(year.str() + "calendy.dat", 74).substr(80, 11), "the dentist");
}

TEST_F(MainLoop, TheQuitNoticesReachTheTerminal) {
  auto recorder = std::make_unique<FrameRecorder>();
  const FrameRecorder& terminal = *recorder;
  platform::SetBackend(std::move(recorder));
  // Entry 73 of the day map is day 74, which is why the index is written with " 74".
  topics::state.Books[0].TopicDayMap[73] = 1;
  shell::flags.IndexUpdatePending[0] = true;
  EXPECT_THROW(shell::Shutdown(), ProgramEnded);
  EXPECT_TRUE(terminal.Showed("Please leave disk alone until DOS prompt..."));
  EXPECT_TRUE(terminal.Showed("please wait... "));
  EXPECT_EQ(FileBytes(year.str() + "calindex.dat"), "dentist\r\n 74\r\n");
}

TEST_F(MainLoop, ToolRequestsChooseNoDay) {
  for (const char* command : {"settings", "calendar", "index"}) {
    SCOPED_TRACE(command);
    shell::flags.FirstPageLoad = false;
    shell::flags.CommandTyped = true;
    shell::flags.AwaitCommand = true;
    commands::nav.CommandText = command;
    // The settings screen and the index utility are left with Esc; the calendar waits for a
    // key (no calendar file here).
    const std::string_view tool = command;
    Headless(tool == "calendar" ? "x" : "<Esc>");
    shell::Dispatch();
    // Each tool leaves the loop with no page to load and clears its own request flag.
    EXPECT_TRUE(shell::flags.NoPageToLoad);
    EXPECT_TRUE(shell::flags.AwaitCommand);
    EXPECT_FALSE(shell::flags.OptionsRequested);
    EXPECT_FALSE(shell::flags.CalendarRequested);
    EXPECT_FALSE(shell::flags.IndexUtilityRequested);
  }
}

TEST_F(MainLoop, TerminateWritesChangedIndexesWithoutQuestions) {
  topics::state.Books[0].TopicDayMap[73] = 1;
  shell::flags.IndexUpdatePending[0] = true;
  Headless();
  try {
    shell::TerminateInOrder();
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.code, 0);
  }
  EXPECT_EQ(FileBytes(year.str() + "calindex.dat"), "dentist\r\n 74\r\n");
  EXPECT_TRUE(shell::flags.CleanExit);

  shell::flags.IndexUpdatePending[0] = true;
  // The first write of the index fails, so the end is not clean and the index is marked not
  // intact.
  platform::InjectFault(platform::FileOp::Write, 1, platform::io::WriteError);
  EXPECT_THROW(shell::TerminateInOrder(), ProgramEnded);
  EXPECT_FALSE(shell::flags.CleanExit);
  EXPECT_FALSE(shell::flags.IndexIntact);
}

TEST_F(MainLoop, TerminateKeepsAnEditInProgress) {
  shell::flags.FirstPageLoad = false;
  commands::nav.FileNumber = 1;
  commands::nav.TargetDay = 74;
  commands::nav.DayOfYear = 74;
  store::DayPage.count = 2;
  store::DayPage.entries[1] = std::string(50, 'x');
  store::DayPage.entries[2] = "delete";
  shell::flags.PageModified = true;
  shell::flags.EntriesChanged = true;
  EXPECT_THROW(shell::TerminateInOrder(), ProgramEnded);
  // The 50 x's are stored and the next slot starts blank, so the second entry, "delete", is not
  // written as text.
  EXPECT_EQ(RecordOf(year.str() + "calendy.dat", 74).substr(80, 52), std::string(50, 'x') + "  ");
  EXPECT_TRUE(shell::flags.CleanExit);

  // Another year's disk in the drive: nothing is written there.
  WriteYearFile(year.str(), "calendy.dat", 2026, 181);
  store::DayPage.entries[1] = std::string(50, 'y');
  shell::flags.PageModified = true;
  EXPECT_THROW(shell::TerminateInOrder(), ProgramEnded);
  // The slot still holds "-1", the empty-slot marker, so nothing was written.
  EXPECT_EQ(RecordOf(year.str() + "calendy.dat", 74).substr(80, 2), "-1");
  EXPECT_FALSE(shell::flags.CleanExit); // the edit is lost: the end must say so
}

TEST_F(MainLoop, TerminateKeepsTheTextDumpSoFar) {
  TempDir dumps;
  // A dump is opened and one line is written before termination, so TerminateInOrder has a dump in
  // progress to finish.
  ASSERT_TRUE(search::OpenDump(dumps.str()));
  ASSERT_EQ(search::DumpLine(3, 15, "dentist"), 0);
  Headless();
  EXPECT_THROW(shell::TerminateInOrder(), ProgramEnded);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dumps.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"caldump.txt"}); // no hidden half-written file
  EXPECT_NE(FileBytes(dumps.str() + "caldump.txt").find("dentist"), std::string::npos);
}

} // namespace
