/*
 * Tests start-up against a start directory whose calnew2.cfg names a year directory beside it,
 * then a screen mode ("c" or "m"), then colour numbers. Each test fixes the clock, writes a whole
 * year with its topic indexes, runs shell::StartUp, and checks the program-wide state it filled:
 * the data path, today, month lengths, indexes, colours and console choices. Other tests check
 * that a start which cannot go on throws ProgramEnded without touching files. The last tests check
 * ExitNotice's text for orderly and disorderly ends. Every test relies on SetUp running first and
 * TearDown putting back the clock, faults and monochrome.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "end_catcher.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "shell/exit_procedure.h"
#include "shell/startup.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// A start directory with its calnew2.cfg, and a year directory beside it.
class StartUp : public ::testing::Test {
protected:
  testing_support::ConfigHome configHome; // first, so it outlives what the test starts
  // ResetProgramState comes first so nothing an earlier test left in the program-wide instances
  // reaches this start. The clock is set to 5 March 2028, a leap year, which is why February gets
  // 29 days and today's text is "mar  5".
  void SetUp() override {
    ResetProgramState();
    platform::SetClock(platform::DateTime{2028, 3, 5, 0, 10, 0, 0, 0});
    WriteWholeYear(year.str(), 2028);
    for (const char* name : {"calindex.dat", "jorindex.dat", "newindex.dat"}) {
      PutFileBytes(year.str() + name, "");
    }
    // The journal index is written again after all three were made empty, now holding one topic,
    // "dentist" on day 5; the first test counts this as TopicCount 1 of Books[1].
    PutFileBytes(year.str() + "jorindex.dat", "dentist\r\n 5\r\n");
  }
  // Monochrome is turned off here so a test that set it cannot pass it on to the next one.
  void TearDown() override {
    platform::ClearFaults();
    platform::SetClock(std::nullopt);
    platform::SetMonochrome(false);
    shell::flags.CleanExit = true; // the exit procedure runs when the test program ends
  }
  // The file is the year path, then "c" for a colour screen, then the colour part. year.str() ends
  // with a separator, since the fixture also adds file names straight onto it.
  void Config(const std::string& colourPart) {
    PutFileBytes("calnew2.cfg", year.str() + "\r\nc\r\n" + colourPart);
  }

  TempDir start, year;
  WorkingDirectory inStart{start};
  EndCatcher ending;
};

// Headless with no keys: KeysLeft of 0 shows the start asked for nothing.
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
  EXPECT_EQ(topics::state.Books[1].TopicCount, 1);
  EXPECT_TRUE(shell::flags.FirstPageLoad);
  EXPECT_TRUE(shell::flags.IndexIntact);
  EXPECT_EQ(colours::state.BookBackground, 0);
  EXPECT_EQ(colours::state.HighlightBackground, 4);
  // The first run's choices, with no settings file.
  EXPECT_TRUE(console::state.HighlightPrompts);
  EXPECT_TRUE(console::state.MenuBarMode);
  EXPECT_FALSE(console::state.InsertMode);
  // No settings file exists at this path, so the first-run choices above apply and no notice is
  // set.
  EXPECT_EQ(shell::startup.SettingsFile, configHome.SettingsFile().string());
  EXPECT_EQ(shell::startup.SettingsNotice, "");
}

// "printer-lines = 1000" is the fifth line and out of its 7 to 255 range, so PrinterLines keeps
// 66. The notice names only that first damaged line and counts "stray line" as "1 more". The valid
// lines still take effect.
TEST_F(StartUp, TheChoicesOfTheLastRunAreKeptAndADamagedLineOnlyNamed) {
  Config("0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  std::filesystem::create_directories(configHome.SettingsFile().parent_path());
  PutFileBytes(configHome.SettingsFile(),
               "highlight = off\ninsert = on\nmenu-bar = off\nsearch = plain\n"
               "printer-lines = 1000\nstray line\n");
  Headless();
  shell::StartUp(false);
  EXPECT_FALSE(shell::flags.QuitRequested);
  EXPECT_FALSE(console::state.HighlightPrompts);
  EXPECT_TRUE(console::state.InsertMode);
  EXPECT_FALSE(console::state.MenuBarMode);
  EXPECT_EQ(search::options.BooleanMode, 0);
  EXPECT_EQ(search::options.PrinterLines, 66);
  EXPECT_EQ(shell::startup.SettingsNotice,
            "Settings file line 5: \"1000\" is no value of printer-lines (7 to 255) (and 1 more): "
            "ignored");
}

// OtherWriter holds the year open as another process. Start-up must end with code 1 before
// rewriting the bad colour part or creating the removed calindex.dat, both of which a normal start
// would do.
TEST_F(StartUp, AYearOpenInAnotherKalEndsItHavingChangedNothing) {
  Config("3\r\nbright\r\n");                            // would be rewritten
  std::filesystem::remove(year.str() + "calindex.dat"); // would be created
  const std::string config = FileBytes("calnew2.cfg");
  OtherWriter other(year.str());
  Headless();
  try {
    shell::StartUp(false);
    ADD_FAILURE() << "start-up went on";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.code, 1);
  }
  EXPECT_EQ(shell::flags.EndReason, "The year in " + year.str() +
                                        " is open in another kal (process " +
                                        std::to_string(other.pid()) + ")\n");
  EXPECT_EQ(FileBytes("calnew2.cfg"), config);
  EXPECT_FALSE(std::filesystem::exists(year.str() + "calindex.dat"));
  EXPECT_EQ(shell::ExitNotice(), shell::flags.EndReason);
  // Cleared so the end reason set here does not reach the exit procedure run when the test program
  // ends.
  shell::flags.EndReason.clear();
}

// The pages and the journal index disagree: day 5 now holds "Dentist", while the index still lists
// day 9. Start-up must bring the index in line with the pages.
TEST_F(StartUp, TheIndexCatchesUpWithPagesSavedBeforeAnUncleanEnd) {
  Config("0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  // Day 5 of the journal gained "Dentist" and day 9 lost it; the index knows neither.
  const std::string pages = year.str() + "journaly.dat";
  std::string bytes = FileBytes(pages);
  // Records are 580 bytes each with day 1 at offset 0, so day 5 starts at 4 * 580. The 80 skips
  // the record's head to reach its first entry, and 19 bytes are replaced by a text padded to that
  // length.
  bytes.replace(4 * 580 + 80, 19, "Dentist at ten     ");
  PutFileBytes(pages, bytes);
  PutFileBytes(year.str() + "jorindex.dat", "dentist\r\n 9\r\n");
  // An index in step with its pages is left as it is, byte for byte and file for file.
  PutFileBytes(year.str() + "calindex.dat", "lunch\r\n\r\n");
  struct stat before {};
  ::stat((year.str() + "calindex.dat").c_str(), &before);

  shell::StartUp(false);
  EXPECT_EQ(FileBytes(year.str() + "jorindex.dat"), "dentist\r\n 5\r\n");
  EXPECT_FALSE(shell::flags.IndexUpdatePending[1]);
  struct stat after {};
  ::stat((year.str() + "calindex.dat").c_str(), &after);
  // The same inode shows calindex.dat was neither rewritten through a new file nor replaced.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(FileBytes(year.str() + "calindex.dat"), "lunch\r\n\r\n");
}

// "3" then "bright" is not a usable colour part, so the file is rewritten with the six default
// numbers.
TEST_F(StartUp, ABadColourPartIsRewrittenWithTheDefaults) {
  Config("3\r\nbright\r\n");
  shell::StartUp(false);
  EXPECT_EQ(FileBytes("calnew2.cfg"), year.str() + "\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  EXPECT_EQ(colours::state.AppointmentsBackground, 0);
}

// Three numbers are kept exactly as written. TextColour, which is not given, takes 14, the fifth
// of the default list.
TEST_F(StartUp, AShortColourPartIsKept) {
  Config("2\r\n3\r\n4\r\n");
  shell::StartUp(false);
  EXPECT_EQ(FileBytes("calnew2.cfg"), year.str() + "\r\nc\r\n2\r\n3\r\n4\r\n");
  EXPECT_EQ(colours::state.AppointmentsBackground, 2);
  EXPECT_EQ(colours::state.JournalBackground, 4);
  EXPECT_EQ(colours::state.TextColour, 14);
}

// Monochrome comes either from the adapter with "c" or from "m" on a colour screen. Both give the
// same black-and-white palette. colours::state is cleared on each pass so the values checked come
// from this start.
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

// The path names a directory that does not exist, so the directory dialog runs. The key "Q" stops
// start-up as an orderly quit with no exit notice.
TEST_F(StartUp, QuitInTheDirectoryDialogStopsStartUp) {
  PutFileBytes("calnew2.cfg", start.str() + "none/\r\nc\r\n");
  Headless("Q");
  shell::StartUp(false);
  EXPECT_TRUE(shell::flags.QuitRequested);
  EXPECT_TRUE(shell::flags.CleanExit);
  EXPECT_EQ(shell::ExitNotice(), "");
}

// ESC, BEL and DEL inside the path come out as \x escapes, so the notice prints no raw control
// bytes.
TEST(ExitNotice, ControlBytesOfAPathAreShownEscaped) {
  shell::flags = {};
  shell::flags.CleanExit = true;
  shell::flags.EndReason = "CAN'T CONTINUE: cannot read /d/\x1b]0;owned\x07\x7f/calendy.dat\n";
  EXPECT_EQ(shell::ExitNotice(),
            "CAN'T CONTINUE: cannot read /d/\\x1b]0;owned\\x07\\x7f/calendy.dat\n");
  shell::flags = {};
}

// Flags left at their start values (CleanExit false) give the unsaved-index warning. A clean exit
// with IndexIntact false gives the damaged-index note instead.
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
