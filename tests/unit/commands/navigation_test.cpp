/*
 * Tests ParseNavigation, the dispatcher's turn that acts on a pending command. It may choose a day
 * of the year, switch the book, raise a tool request, hand on a day page command, show an error or
 * quit. Start resets the shared state, sets month lengths for a common or leap year, and fixes
 * today as Saturday, March 7. Typed hands in a command as the prompt would, and UntilDayChosen
 * gives the dispatcher up to four more turns. Results are read from commands::nav, shell::flags
 * and the headless screen.
 */
#include "commands/navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/disk_check.h"
#include "end_catcher.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/date_tables.h"
#include "test_support.h"
#include "year_fixture.h"

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;
using testing_support::ScreenText;

namespace {

bool ScreenHas(const std::string& text) { return ScreenText().find(text) != std::string::npos; }

class Navigation : public ::testing::Test {
protected:
  void Start(int leap, int currentDay, const std::string& book = "appointments",
             const std::string& keys = "<Enter>") {
    ResetProgramState();
    Headless(keys);
    // leap is 0 or 1 and sets February's length, so "feb 29" and day 366 exist only when it is 1.
    store::SetMonthLengths(leap);
    commands::nav.TodayText = "mar  7";
    shell::startup.TodayWeekday = 6; // a Saturday, as March 7, 2026 was
    commands::nav.FileKind = book;
    commands::nav.CurrentDay = currentDay;
    platform::Window(1, 3, 80, 25); // where the main loop leaves the window
  }

  // One command typed at the day page prompt.
  void Typed(const std::string& command) {
    // Sets the command as the day page prompt leaves a typed one, then runs one dispatcher turn on
    // it.
    commands::nav.CommandText = command;
    commands::nav.PendingCommand = command;
    shell::flags.CommandTyped = true;
    commands::ParseNavigation();
  }

  // The dispatcher's turns until a day is chosen (or the program quits).
  void UntilDayChosen() {
    // The loop runs at most four turns. It stops early once AwaitCommand clears or a quit is
    // asked, so a dispatcher that never settles cannot hang the test.
    for (int turn = 0; turn < 4 && shell::flags.AwaitCommand && !shell::flags.QuitRequested; ++turn)
      commands::ParseNavigation();
  }
};

// Negative so that they cannot be taken for a day of the year, which starts at 1.
constexpr int kError = -1, kOutOfRange = -2, kQuit = -3;

struct Case {
  const char* command;
  int leap;
  int currentDay;
  int dayOfYear; // or kError, kOutOfRange, kQuit
  // Each book's year is split into two files at the end of June. In a common year, days 1 to 181
  // are file 1 with the record equal to the day. Later days go to file 2, counted from July 1, so
  // December 31, day 365, is record 365 - 181 = 184. A leap year splits at 182 and also gives 184.
  int fileNumber = 0;
  int record = 0;
};

// "SEPT 5" in a common year is 243 + 5 = 248, which is file 2, record 248 - 181 = 67. "today" is
// day 66 in a common year and 67 in a leap one. Weekday names count from Saturday, so "sat" gives
// 66 + 7 = 73, and "sun" gives 67 whatever the current day.
TEST_F(Navigation, CommandsAgainstCommonAndLeapYears) {
  // From "tomorrow" on, days named from today (Saturday, March 7), as a date is typed anywhere.
  const Case cases[] = {
      {"jan 1", 0, 100, 1, 1, 1},    {"dec 31", 0, 1, 365, 2, 184}, {"dec 31", 1, 1, 366, 2, 184},
      {"jul 1", 0, 1, 182, 2, 1},    {"jul 1", 1, 1, 183, 2, 1},    {"jun 30", 0, 1, 181, 1, 181},
      {"jun 30", 1, 1, 182, 1, 182}, {"feb 29", 0, 1, kError},      {"feb 29", 1, 1, 60, 1, 60},
      {"feb 30", 1, 1, kError},      {"jan 32", 0, 1, kError},      {"jan 0", 0, 1, kError},
      {"January 05", 0, 1, 5, 1, 5}, {"SEPT 5", 0, 1, 248, 2, 67},  {"march 3", 0, 1, 62, 1, 62},
      {"mar  3", 0, 1, 62, 1, 62},   {"jan  15", 0, 1, 15, 1, 15},  {"mr 3", 0, 1, kError},
      {"jan 1x", 0, 9, 1, 1, 1},     {"january", 0, 9, kError},     {"xyzzy", 0, 9, kError},
      {"today", 1, 1, 67, 1, 67},    {"tod", 0, 1, 66, 1, 66},      {"list", 0, 50, 1, 1, 1},
      {"lis", 0, 50, 1, 1, 1},       {"+1", 0, 364, 365, 2, 184},   {"+1", 0, 365, kOutOfRange},
      {"+1", 1, 365, 366, 2, 184},   {"+1", 0, 181, 182, 2, 1},     {"-1", 1, 183, 182, 1, 182},
      {"-20", 0, 10, kOutOfRange},   {"-9", 0, 10, 1, 1, 1},        {"-0", 0, 40, 40, 1, 40},
      {"+1000", 0, 1, 101, 1, 101},  {"+x", 0, 40, kOutOfRange},    {"", 0, 77, 77, 1, 77},
      {"   ", 1, 200, 200, 2, 18},   {"quit", 0, 40, kQuit},        {"QUIT", 0, 40, kQuit},
      {"quit now", 0, 40, kError},   {"tomorrow", 0, 1, 67, 1, 67}, {"yesterday", 1, 1, 66, 1, 66},
      {"sat", 0, 1, 73, 1, 73},      {"sun", 0, 200, 67, 1, 67},    {"FRI", 0, 1, 72, 1, 72},
      {"thurs", 1, 1, 72, 1, 72},    {"tomorrowx", 0, 1, kError},   {"sa", 0, 1, kError},
  };
  // Relative commands move from the current day and must stay inside the year: "+1" from 365 in a
  // common year is out of range, "-0" stays put, and a blank command reloads the current day.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("\"") + k.command + "\" leap " + std::to_string(k.leap) + " on day " +
                 std::to_string(k.currentDay));
    Start(k.leap, k.currentDay);
    shell::flags.WeekViewPending = true; // a week at a glance in progress
    Typed(k.command);
    const auto& f = shell::flags;
    const auto& nav = commands::nav;
    if (k.dayOfYear > 0) {
      EXPECT_FALSE(f.AwaitCommand);
      EXPECT_FALSE(f.NoPageToLoad);
      EXPECT_EQ(nav.DayOfYear, k.dayOfYear);
      EXPECT_EQ(nav.CurrentDay, k.dayOfYear);
      EXPECT_EQ(nav.FileNumber, k.fileNumber);
      EXPECT_EQ(nav.TargetDay, k.record);
      EXPECT_FALSE(ScreenHas("ERROR"));
      EXPECT_TRUE(f.WeekViewPending); // a day chosen goes on with the week
    } else if (k.dayOfYear == kQuit) {
      EXPECT_TRUE(f.QuitRequested);
    } else {
      EXPECT_TRUE(f.AwaitCommand);
      EXPECT_FALSE(f.NoPageToLoad); // the current page is loaded again
      EXPECT_EQ(nav.CurrentDay, k.currentDay);
      EXPECT_TRUE(ScreenHas("        ERROR"));
      EXPECT_EQ(ScreenHas("(OUT OF RANGE)"), k.dayOfYear == kOutOfRange);
      EXPECT_TRUE(ScreenHas("Press any key to continue"));
      EXPECT_FALSE(f.WeekViewPending); // an error ends the week
    }
    if (k.dayOfYear != kQuit) {
      EXPECT_FALSE(f.QuitRequested);
    }
  }
}

// An out-of-range command draws a three-line box in the command area, indented 19 columns. It
// waits for a key and clears PendingCommand, so the next turn reloads the current day.
TEST_F(Navigation, ErrorBoxSitsInTheCommandAreaAndWaitsForAKey) {
  Start(0, 40, "appointments", "<Up>x");
  Typed("+500");
  EXPECT_EQ(ScreenRow(22), std::string(19, ' ') + "        ERROR");
  EXPECT_EQ(ScreenRow(23), std::string(19, ' ') + "     (OUT OF RANGE)");
  EXPECT_EQ(ScreenRow(24), std::string(19, ' ') + "Press any key to continue");
  EXPECT_EQ(AttrAt(20, 22), 0x40 | colours::state.TextColour);
  EXPECT_EQ(commands::nav.PendingCommand, "");

  // The next turn takes no command and shows the current day again.
  commands::ParseNavigation();
  EXPECT_FALSE(shell::flags.AwaitCommand);
  EXPECT_EQ(commands::nav.DayOfYear, 40);
}

// A book word, in any case or shortened as "jou", opens that book on the current day. It sets
// FileKind, the book's background and CurrentBook, and redraws the insert indicator in the new
// colour. It leaves AwaitCommand set, so the next turns load the day from the book's own files.
TEST_F(Navigation, BookWordsSwitchTheBookAndStayOnTheDay) {
  struct BookCase {
    const char* command;
    int currentDay;
    const char* book;
    int background;
    int fileNumber;
    int record;
  };
  const BookCase cases[] = {
      {"journal", 40, "journal", 6, 3, 40},
      {"jou", 40, "journal", 6, 3, 40},
      {"Diary", 200, "diary", 5, 6, 19},
      {"appointments", 182, "appointments", 0, 2, 1},
  };
  for (const BookCase& k : cases) {
    SCOPED_TRACE(k.command);
    Start(0, k.currentDay, "diary");
    colours::state.BookBackground = 1;
    console::state.InsertMode = true;
    Typed(k.command);
    EXPECT_TRUE(shell::flags.AwaitCommand);
    EXPECT_EQ(commands::nav.FileKind, k.book);
    EXPECT_EQ(colours::state.BookBackground, k.background);
    // Each book owns two file numbers: appointments 1 and 2, journal 3 and 4, diary 5 and 6. So
    // file 6 gives 6 / 2 + 6 % 2 = 3, and file 3 gives 1 + 1 = 2.
    EXPECT_EQ(topics::state.CurrentBook, k.fileNumber / 2 + k.fileNumber % 2);
    EXPECT_EQ(platform::ReadText(74, 2, 5), "i on ");
    // White 15 on the book colour: the journal's 6 gives 6 << 4 | 15 = 111.
    EXPECT_EQ(AttrAt(74, 2), k.background << 4 | 15);
    const platform::WindowRect w = platform::CurrentWindow();
    EXPECT_EQ(w.y1, 3); // the caller's window is kept

    UntilDayChosen();
    EXPECT_FALSE(shell::flags.NoPageToLoad);
    EXPECT_EQ(commands::nav.DayOfYear, k.currentDay);
    EXPECT_EQ(commands::nav.FileNumber, k.fileNumber);
    EXPECT_EQ(commands::nav.TargetDay, k.record);
  }
}

// Day page commands are handed on whole, with their case and any words after them, through
// DayPageCommand. NoPageToLoad keeps the loaded page, and PendingCommand is emptied.
TEST_F(Navigation, DayPageCommandsStayOnTheDayForThePrompt) {
  for (const char* command : {"add", "delete 3", "move 1 2", "erase", "clip", "insert 2",
                              "replace 1", "week", "ADD buy bread"}) {
    SCOPED_TRACE(command);
    Start(0, 33);
    Typed(command);
    EXPECT_FALSE(shell::flags.AwaitCommand);
    EXPECT_TRUE(shell::flags.NoPageToLoad);
    EXPECT_EQ(commands::nav.DayPageCommand, command);
    EXPECT_EQ(commands::nav.DayOfYear, 33);
    EXPECT_EQ(commands::nav.PendingCommand, "");
  }
  Start(0, 33);
  Typed("wee"); // "week" counts by four letters, not three
  EXPECT_FALSE(shell::flags.NoPageToLoad);
  EXPECT_TRUE(ScreenHas("ERROR"));
}

// Tool words raise exactly their own request flag, end any week view and keep the page in memory;
// "directory" raises none of the four.
TEST_F(Navigation, ToolWordsRaiseTheirRequestsAndChooseNoDay) {
  struct ToolCase {
    const char* command;
    bool shell::MainFlags::*request;
  };
  const ToolCase cases[] = {
      {"search", &shell::MainFlags::RunSearch},
      {"search set x", &shell::MainFlags::RunSearch},
      {"calendar", &shell::MainFlags::CalendarRequested},
      {"index", &shell::MainFlags::IndexUtilityRequested},
      {"settings", &shell::MainFlags::OptionsRequested},
      {"print settings", &shell::MainFlags::OptionsRequested},
      {"directory", nullptr},
  };
  for (const ToolCase& k : cases) {
    SCOPED_TRACE(k.command);
    Start(0, 12);
    shell::flags.WeekViewPending = true;
    Typed(k.command);
    EXPECT_TRUE(shell::flags.AwaitCommand);
    EXPECT_TRUE(shell::flags.NoPageToLoad);
    EXPECT_FALSE(shell::flags.WeekViewPending);
    // Member pointers let one loop check all four flags: each must be true just when it is this
    // case's request, and nullptr matches none.
    for (auto flag :
         {&shell::MainFlags::RunSearch, &shell::MainFlags::CalendarRequested,
          &shell::MainFlags::IndexUtilityRequested, &shell::MainFlags::OptionsRequested})
      EXPECT_EQ(shell::flags.*flag, flag == k.request);
    EXPECT_FALSE(ScreenHas("ERROR"));

    // The next turn clears the tool requests (the options are the tool's to clear) and keeps
    // the page in memory.
    commands::ParseNavigation();
    EXPECT_FALSE(shell::flags.RunSearch || shell::flags.CalendarRequested ||
                 shell::flags.IndexUtilityRequested);
    EXPECT_FALSE(shell::flags.AwaitCommand);
    EXPECT_TRUE(shell::flags.NoPageToLoad);
    EXPECT_EQ(commands::nav.DayOfYear, 12);
  }
}

// Flags set outside the prompt name a command too. Each is cleared on use and turned into its
// shell request, and SettingsCommand copies the pending text into CommandText.
TEST_F(Navigation, RequestFlagsNameTheCommand) {
  Start(0, 12);
  commands::nav.SearchRequested = true;
  commands::ParseNavigation();
  EXPECT_FALSE(commands::nav.SearchRequested);
  EXPECT_TRUE(shell::flags.RunSearch);

  Start(0, 12);
  commands::nav.IndexRequested = true;
  commands::ParseNavigation();
  EXPECT_FALSE(commands::nav.IndexRequested);
  EXPECT_TRUE(shell::flags.IndexUtilityRequested);

  Start(0, 12);
  commands::nav.SettingsCommand = true;
  commands::nav.PendingCommand = "print settings";
  commands::ParseNavigation();
  EXPECT_FALSE(commands::nav.SettingsCommand);
  EXPECT_TRUE(shell::flags.OptionsRequested);
  EXPECT_EQ(commands::nav.CommandText, "print settings");

  // A pending command from the menu bar or a key.
  Start(0, 12);
  // GoToCommand treats PendingCommand as a typed command: February 3 in a common year is 31 + 3 =
  // 34.
  commands::nav.GoToCommand = true;
  commands::nav.PendingCommand = "feb 3";
  commands::ParseNavigation();
  EXPECT_FALSE(commands::nav.GoToCommand);
  EXPECT_EQ(commands::nav.DayOfYear, 34);

  Start(0, 12);
  commands::nav.GoToCommand = true;
  commands::nav.PendingCommand = "lxyz"; // anything beginning with "l" is the list
  commands::ParseNavigation();
  EXPECT_EQ(commands::nav.DayOfYear, 1);

  // A new search goes to the day page prompt, not to the search driver.
  Start(0, 12);
  commands::nav.GoToCommand = true;
  commands::nav.PendingCommand = "search phone";
  commands::ParseNavigation();
  EXPECT_FALSE(shell::flags.RunSearch);
  EXPECT_TRUE(shell::flags.NoPageToLoad);
  EXPECT_FALSE(shell::flags.AwaitCommand);
  EXPECT_EQ(commands::nav.DayPageCommand, "search phone");
  EXPECT_EQ(commands::nav.DayOfYear, 12);
}

// Tomorrow from December 31 of a common year would be day 366, which is out of range. From
// Saturday, December 30, day 364, "tue" is 3 days on, giving 367. In a leap year, December 31
// minus one is 365.
TEST_F(Navigation, DaysFromTodayPastTheEndsOfAYearStandingAlone) {
  const struct {
    const char* today;
    int leap;
    const char* command;
    int dayOfYear; // or kError, kOutOfRange
  } cases[] = {
      {"dec 31", 0, "tomorrow", kOutOfRange},  {"dec 31", 1, "yesterday", 365},
      {"jan  1", 0, "yesterday", kOutOfRange}, {"dec 30", 0, "tue", kOutOfRange},
      {"feb 29", 0, "tomorrow", kError}, // today's date is none of the open year
      {"feb 28", 0, "tomorrow", 60},           {"jan  3", 0, "tomorrow", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " on " + c.today);
    Start(c.leap, 100);
    // Today is in the next year, but the data directory is not named by its year: no year
    // stands beside the open one, and today's date is taken in it, as "today" takes it.
    shell::startup.DataPath = "./";
    shell::startup.DataYear = 2026;
    shell::startup.TodayYear = 2027;
    commands::nav.TodayText = c.today;
    Typed(c.command);
    if (c.dayOfYear > 0) {
      EXPECT_FALSE(shell::flags.AwaitCommand);
      EXPECT_EQ(commands::nav.DayOfYear, c.dayOfYear);
      EXPECT_FALSE(ScreenHas("ERROR"));
    } else {
      EXPECT_TRUE(shell::flags.AwaitCommand);
      EXPECT_EQ(commands::nav.CurrentDay, 100);
      EXPECT_TRUE(ScreenHas("        ERROR"));
      EXPECT_EQ(ScreenHas("(OUT OF RANGE)"), c.dayOfYear == kOutOfRange);
    }
  }
}

// The first turn goes straight to today: March 7 of a leap year is 31 + 29 + 7 = 67.
TEST_F(Navigation, FirstTurnGoesToToday) {
  Start(1, 1);
  shell::flags.FirstPageLoad = true;
  shell::flags.NoPageToLoad = true;
  commands::ParseNavigation();
  EXPECT_FALSE(shell::flags.NoPageToLoad);
  EXPECT_EQ(commands::nav.DayOfYear, 67);
  EXPECT_TRUE(shell::flags.FirstPageLoad); // the load clears it

  // Today's date that the data year lacks: the error, then January 1.
  Start(0, 1);
  commands::nav.TodayText = "feb 29";
  shell::flags.FirstPageLoad = true;
  commands::ParseNavigation();
  EXPECT_TRUE(ScreenHas("ERROR"));
  // FirstPageLoad is cleared when the error is shown, and the turns after it settle on January 1.
  EXPECT_FALSE(shell::flags.FirstPageLoad);
  UntilDayChosen();
  EXPECT_FALSE(shell::flags.NoPageToLoad);
  EXPECT_EQ(commands::nav.DayOfYear, 1);
}

// Help words in any case, and "menu", draw the help page with no error and load no page.
TEST_F(Navigation, HelpWordsShowTheCommandSummary) {
  for (const char* command : {"help", "HELP", "Help", "menu"}) {
    SCOPED_TRACE(command);
    Start(0, 12, "appointments", "x");
    Typed(command);
    EXPECT_TRUE(ScreenHas("Kalmote   Help"));
    EXPECT_FALSE(ScreenHas("ERROR"));
    EXPECT_TRUE(shell::flags.NoPageToLoad);
    EXPECT_TRUE(shell::flags.AwaitCommand);
  }
}

// Two year directories on disk: the leap year 2028 is open, and the common year 2027 has empty
// index files. The typed directory and Enter answer the swap dialog.
TEST_F(Navigation, SwapSavesChangedIndexesAndOpensTheOtherYear) {
  testing_support::TempDir leapYear, commonYear;
  testing_support::WriteWholeYear(leapYear.str(), 2028);
  testing_support::WriteWholeYear(commonYear.str(), 2027);
  for (const char* index : {"calindex.dat", "jorindex.dat", "newindex.dat"})
    testing_support::PutFileBytes(commonYear.str() + index, "");
  testing_support::EndCatcher ending;

  Start(1, 182, "appointments", commonYear.str() + "<Enter>");
  shell::startup.DataPath = leapYear.str();
  shell::startup.DataYear = 2028;
  shell::startup.LeapFlag = 1;
  dialogue::PrepareDiskCheckFile();
  commands::nav.FileNumber = 1;
  commands::nav.TargetDay = 182; // June 30 of the leap year
  auto& journal = topics::state.Books[1];
  journal.TopicCount = 1;
  journal.IndexTopic[1] = "garden";
  // The journal's index is marked changed. The swap must write it, with its topic garden, into the
  // open year's directory before the other year's index replaces it in memory.
  shell::flags.IndexUpdatePending[1] = true;

  Typed("swap");
  EXPECT_FALSE(shell::flags.QuitRequested);
  EXPECT_TRUE(shell::flags.AwaitCommand);
  EXPECT_FALSE(commands::nav.SwapYear);
  EXPECT_NE(testing_support::FileBytes(leapYear.str() + "jorindex.dat").find("garden"),
            std::string::npos);
  EXPECT_EQ(shell::startup.DataPath, commonYear.str());
  EXPECT_EQ(shell::startup.DataYear, 2027);
  // MonthLength is zero-based, so index 1 is February, now 28 days for the common year.
  EXPECT_EQ(commands::nav.MonthLength[1], 28);
  EXPECT_EQ(topics::state.Books[1].TopicCount, 0); // the other year's index

  UntilDayChosen(); // the same date, June 30, in the common year
  // Leap day 182 is June 30, which in the common year is day 181, still in file 1.
  EXPECT_EQ(commands::nav.DayOfYear, 181);
  EXPECT_EQ(commands::nav.FileNumber, 1);
  EXPECT_EQ(commands::nav.TargetDay, 181);
}

// The empty directory holds no data file, so the dialog reports it not found and the scripted q
// quits. The unchanged topic count shows that no index was read.
TEST_F(Navigation, QuittingTheSwapDialogEndsBeforeAnyIndexIsLoaded) {
  testing_support::TempDir here, empty;
  testing_support::WriteYearFile(here.str(), "calendy.dat", 2027, 181);
  testing_support::EndCatcher ending;
  Start(0, 40, "appointments", empty.str() + "<Enter>q");
  shell::startup.DataPath = here.str();
  shell::startup.DataYear = 2027;
  topics::state.Books[0].TopicCount = 3;
  commands::nav.SwapRequested = true; // how the day page prompt hands on "swap"
  commands::ParseNavigation();
  EXPECT_FALSE(commands::nav.SwapRequested);
  EXPECT_TRUE(shell::flags.QuitRequested);
  EXPECT_TRUE(ScreenHas("DATAFILE NOT FOUND IN " + empty.str()));
  EXPECT_EQ(topics::state.Books[0].TopicCount, 3);
}

} // namespace
