// Moves past either end of a year into the year beside it ("…/2026/" beside "…/2027/").
#include "commands/year_move.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/navigation.h"
#include "dialogue/disk_check.h"
#include "end_catcher.h"
#include "platform/screen.h"
#include "platform/year_lock.h"
#include "program_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/date_tables.h"
#include "test_support.h"
#include "topics/index_file.h"
#include "year_fixture.h"

namespace fs = std::filesystem;
using testing_support::ScreenText;

namespace {

// Searches the whole screen text, so a match anywhere on the screen counts.
bool ScreenHas(const std::string& text) { return ScreenText().find(text) != std::string::npos; }

// Formats only 2026 and 2027 under a fresh temporary root, so any move that needs 2025 or 2028 has
// no directory to go to.
class YearMove : public ::testing::Test {
protected:
  // Writes a whole year into each directory and gives it the four .dat files with no bytes, so
  // every test starts with no topic names and no marked days.
  YearMove() {
    for (int year : {2026, 2027}) {
      fs::create_directories(Dir(year));
      testing_support::WriteWholeYear(Dir(year), year);
      for (const char* name : {"displcal.dat", "calindex.dat", "jorindex.dat", "newindex.dat"})
        testing_support::PutFileBytes(Dir(year) + name, "");
    }
  }
  // Releases whichever year lock is held when the test ends, including a lock that a move has
  // carried over to the other year.
  ~YearMove() override { platform::UnlockYear(); }

  // Ends in a slash so that file names can be appended directly, as in Dir(2027) + "calindex.dat".
  std::string Dir(int year) const { return root.str() + std::to_string(year) + "/"; }

  // On day of the year in the appointments book of year, its lock held as start-up holds it.
  void Start(int year, int day, const std::string& keys) {
    // Resets first, because the reset would otherwise undo the scripted keys and the paths set
    // below.
    testing_support::ResetProgramState();
    testing_support::Headless(keys);
    shell::startup.DataPath = Dir(year);
    shell::startup.DataYear = year;
    // LeapFlag 0 and month lengths for flag 0 match 2026 and 2027, neither of which is a leap
    // year.
    shell::startup.LeapFlag = 0;
    store::SetMonthLengths(0);
    dialogue::PrepareDiskCheckFile();
    long holder = 0;
    // This is an ASSERT inside a void helper, so a failed lock only ends Start; the calling test
    // goes on and its own checks then fail.
    ASSERT_EQ(platform::LockYear(Dir(year), holder), 0);
    commands::nav.TodayText = "mar  7";
    commands::nav.FileKind = "appointments";
    // day counts from 1 within the year; for example, 360 in 2026 is December 26 (334 days through
    // November, plus 26).
    commands::nav.CurrentDay = day;
    platform::Window(1, 3, 80, 25);
  }

  // Fills in both command fields and raises CommandTyped, so ParseNavigation handles the text as a
  // command typed at the prompt.
  void Typed(const std::string& command) {
    commands::nav.CommandText = command;
    commands::nav.PendingCommand = command;
    shell::flags.CommandTyped = true;
    commands::ParseNavigation();
  }

  testing_support::TempDir root;
  testing_support::EndCatcher ending;
};

// +7 from day 360 gives 367, which is past 365, so the move lands on day 2 of 2027 in file 1. Then
// -2 from day 2 gives 0, which goes back to day 365 of 2026. That day is in file 2, whose days
// begin after the first 181 (January to June), so TargetDay is 365 - 181 = 184.
TEST_F(YearMove, MovesGoOnIntoTheYearBesideAndBack) {
  Start(2026, 360, "");
  Typed("+7"); // December 26 + 7: January 2
  EXPECT_FALSE(shell::flags.AwaitCommand);
  EXPECT_EQ(shell::startup.DataPath, Dir(2027));
  EXPECT_EQ(shell::startup.DataYear, 2027);
  EXPECT_EQ(platform::LockedYearPath(), Dir(2027));
  EXPECT_EQ(commands::nav.CurrentDay, 2);
  EXPECT_EQ(commands::nav.FileNumber, 1);
  EXPECT_EQ(commands::nav.TargetDay, 2);

  Typed("-2");
  EXPECT_EQ(shell::startup.DataYear, 2026);
  EXPECT_EQ(commands::nav.CurrentDay, 365);
  EXPECT_EQ(commands::nav.FileNumber, 2);
  EXPECT_EQ(commands::nav.TargetDay, 184);
  EXPECT_EQ(platform::LockedYearPath(), Dir(2026));
  EXPECT_FALSE(ScreenHas("ERROR"));
}

// Each command counts from today, not from the open year, so opening 2026 or 2027 gives the same
// answer. With today Thursday, December 31: "mon" lands on January 4 and "thu" a week later on
// January 7.
TEST_F(YearMove, DaysFromTodayGoOnIntoTheYearBeside) {
  // Today is Thursday, December 31, 2026.
  const struct {
    int openYear;
    const char* command;
    int year, day;
  } cases[] = {
      {2026, "tomorrow", 2027, 1}, {2026, "yesterday", 2026, 364}, {2026, "mon", 2027, 4},
      {2027, "tomorrow", 2027, 1}, {2027, "yesterday", 2026, 364}, {2027, "thu", 2027, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.openYear) + " " + c.command);
    Start(c.openYear, 100, "");
    // Set after Start, because Start resets program state and sets TodayText to a March date.
    shell::startup.TodayYear = 2026;
    shell::startup.TodayWeekday = 4;
    commands::nav.TodayText = "dec 31";
    Typed(c.command);
    EXPECT_FALSE(shell::flags.AwaitCommand);
    EXPECT_EQ(shell::startup.DataYear, c.year);
    EXPECT_EQ(commands::nav.CurrentDay, c.day);
    EXPECT_FALSE(ScreenHas("ERROR"));
  }
}

// Each case has to leave the year and day as they were, keep waiting for a command and show the
// reason. The cases are: +400 reaches past the neighbouring year; answering n or N refuses to
// format the missing year; and a stray q before Esc shows that other keys are ignored until an
// answer comes.
TEST_F(YearMove, WhatCannotBeReachedStaysOutOfRangeWithItsReason) {
  struct Case {
    int year, day;
    const char* command;
    const char* keys;
    const char* reason;
  };
  const Case cases[] = {
      {2026, 365, "+400", "x", "a move goes no further than the year before or after 2026"},
      {2026, 1, "-1", "nx", "2025 is not formatted yet"},
      {2026, 1, "-1", "q<Esc>x", "2025 is not formatted yet"}, // other keys wait; Esc is no
      {2027, 365, "+1", "Nx", "2028 is not formatted yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Start(c.year, c.day, c.keys);
    Typed(c.command);
    EXPECT_TRUE(shell::flags.AwaitCommand);
    EXPECT_EQ(shell::startup.DataYear, c.year);
    EXPECT_EQ(commands::nav.CurrentDay, c.day);
    EXPECT_TRUE(ScreenHas("(OUT OF RANGE)"));
    EXPECT_TRUE(ScreenHas(c.reason)) << ScreenText();
  }
  // A refused format must not leave an empty year directory behind.
  EXPECT_FALSE(fs::exists(Dir(2025)));
  EXPECT_FALSE(fs::exists(Dir(2028)));
}

// y answers the format question for 2028. Topic 1 is marked on day 5, and the pending flag for
// book 0 makes the move save 2027's index before it leaves.
TEST_F(YearMove, AYearFormattedOnYesCarriesTheTopicNamesOver) {
  Start(2027, 365, "y");
  auto& appointments = topics::state.Books[0];
  appointments.TopicCount = 2;
  appointments.IndexTopic[1] = "dentist";
  appointments.IndexTopic[2] = "bank";
  appointments.TopicDayMap[topics::MapSlot(1, 5)] = 1;
  shell::flags.IndexUpdatePending[0] = true;
  Typed("+1");
  EXPECT_FALSE(shell::flags.AwaitCommand);
  EXPECT_EQ(shell::startup.DataYear, 2028);
  // 2028 is a leap year, so the new year opens with LeapFlag 1.
  EXPECT_EQ(shell::startup.LeapFlag, 1);
  EXPECT_EQ(commands::nav.CurrentDay, 1);
  // The old year's marks saved there; the new year has the names and no days.
  EXPECT_EQ(testing_support::FileBytes(Dir(2027) + "calindex.dat"),
            "dentist\r\n 5\r\nbank\r\n\r\n");
  // Each topic line in the new year is followed by an empty day line, because only the names carry
  // over.
  EXPECT_EQ(testing_support::FileBytes(Dir(2028) + "calindex.dat"), "dentist\r\n\r\nbank\r\n\r\n");
  EXPECT_EQ(topics::state.Books[0].TopicCount, 2);
  EXPECT_EQ(topics::state.Books[0].TopicDayMap[topics::MapSlot(1, 5)], 0);
  EXPECT_EQ(fs::file_size(Dir(2028) + "calendz.dat"), 184u * 580u);
}

} // namespace
