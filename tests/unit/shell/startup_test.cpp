#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colours/colour_state.h"
#include "commands/navigation_state.h"
#include "console/console_state.h"
#include "index/topic_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/exit_procedure.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "program_state.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// A start directory with its calnew2.cfg, and a year directory beside it.
class StartUp : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    platform::SetClock(platform::DateTime{2028, 3, 5, 0, 10, 0, 0, 0});
    WriteWholeYear(year.str(), 2028);
    for (const char* name : {"calindex.dat", "jorindex.dat", "newindex.dat"}) {
      PutFileBytes(year.str() + name, "");
    }
    PutFileBytes(year.str() + "jorindex.dat", "dentist\r\n 5\r\n");
  }
  void TearDown() override {
    platform::ClearFaults();
    platform::SetClock(std::nullopt);
    platform::SetMonochrome(false);
    shell::flags.CleanExit = true; // the exit procedure runs when the test program ends
  }
  void Config(const std::string& colourPart) {
    PutFileBytes("calnew2.cfg", year.str() + "\r\nc\r\n" + colourPart);
  }

  TempDir start, year;
  WorkingDirectory inStart{start};
  EndCatcher ending;
};

TEST_F(StartUp, ReadsTheYearTodayAndTheIndexes) {
  Config("0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  auto& keys = Headless();
  shell::StartUp(false);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(shell::flags.QuitRequested);
  EXPECT_EQ(shell::startup.DataPath, year.str());
  EXPECT_EQ(shell::startup.DataYear, 2028);
  EXPECT_TRUE(shell::startup.DataYearIsThisYear);
  EXPECT_EQ(commands::nav.MonthLength[1], 29);
  EXPECT_EQ(commands::nav.TodayText, "mar  5");
  EXPECT_EQ(shell::startup.TodayDayText, " 5 ");
  EXPECT_EQ(topics::state.books[1].TopicCount, 1);
  EXPECT_TRUE(shell::flags.FirstPageLoad);
  EXPECT_TRUE(shell::flags.IndexIntact);
  EXPECT_EQ(colours::state.BookBackground, 0);
  EXPECT_EQ(colours::state.HighlightBackground, 4);
}

TEST_F(StartUp, ABadColourPartIsRewrittenWithTheDefaults) {
  Config("3\r\nbright\r\n");
  shell::StartUp(false);
  EXPECT_EQ(FileBytes("calnew2.cfg"), year.str() + "\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  EXPECT_EQ(colours::state.AppointmentsBackground, 0);
}

TEST_F(StartUp, AShortColourPartIsKept) {
  Config("2\r\n3\r\n4\r\n");
  shell::StartUp(false);
  EXPECT_EQ(FileBytes("calnew2.cfg"), year.str() + "\r\nc\r\n2\r\n3\r\n4\r\n");
  EXPECT_EQ(colours::state.AppointmentsBackground, 2);
  EXPECT_EQ(colours::state.JournalBackground, 4);
  EXPECT_EQ(colours::state.TextColour, 14);
}

TEST_F(StartUp, MonochromeScreensGetTheirOwnPalette) {
  for (bool adapterMono : {true, false}) {
    SCOPED_TRACE(adapterMono);
    platform::SetMonochrome(adapterMono);
    // A colour terminal told "m" shows the program in black and white too.
    PutFileBytes("calnew2.cfg", year.str() + "\r\n" + (adapterMono ? "c" : "m") +
                                    "\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
    colours::state = {};
    shell::StartUp(false);
    EXPECT_TRUE(platform::Monochrome());
    EXPECT_EQ(colours::state.TextColour, 7);
    EXPECT_EQ(colours::state.EntryColour, 15);
    EXPECT_EQ(colours::state.DiaryBackground, 0);
    EXPECT_EQ(colours::state.CalendarColour, 11);
  }
}

TEST_F(StartUp, QuitInTheDirectoryDialogStopsStartUp) {
  PutFileBytes("calnew2.cfg", start.str() + "none/\r\nc\r\n");
  Headless("Q");
  shell::StartUp(false);
  EXPECT_TRUE(shell::flags.QuitRequested);
  EXPECT_TRUE(shell::flags.CleanExit);
  EXPECT_EQ(shell::ExitNotice(), "");
}

TEST(ExitNotice, WarnsUnlessTheEndWasOrderly) {
  shell::flags = {};
  EXPECT_EQ(shell::ExitNotice(),
            "IF YOU HAVE ENTERED IN DATA,\nTHE INDEX MAY NOT BE UPDATED FOR THIS SESSION\n");
  shell::flags.CleanExit = true;
  shell::flags.IndexIntact = false;
  EXPECT_EQ(shell::ExitNotice(),
            "NOTE: INDEX DATAFILES MAY BE DAMAGED\nPLEASE CONSULT MANUAL CONCERNING INDEX ERROR\n");
  shell::flags = {};
  shell::flags.CleanExit = true;
}

} // namespace
