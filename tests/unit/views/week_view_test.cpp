#include "views/week_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogue/day_page_dialogue.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/console_state.h"
#include "state/disk_check_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/week_state.h"
#include "store/day_page_io.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

namespace {

using namespace testing_support;

// A year whose headers start with the day of the year ("001 ..."), except the General List
// page, which starts with a blank as VSK writes it. Day 40 holds ten entries.
class WeekView : public ::testing::Test {
protected:
  void Year(int year) {
    ResetProgramState();
    UseYearDirectory(dir, year);
    leap = store::LeapFlag(year);
    shell::startup.LeapFlag = leap;
    WriteAppointments(dir.path(), year);
  }
  // The appointments of year in directory, headers and entries as above.
  static void WriteAppointments(const std::filesystem::path& directory, int year) {
    const int leap = store::LeapFlag(year);
    const int half = store::FirstHalfDays(leap);
    for (int file : {1, 2}) {
      std::string bytes;
      const int records = file == 1 ? half : 184;
      for (int r = 1; r <= records; ++r) {
        const int day = file == 1 ? r : half + r;
        char text[16];
        std::snprintf(text, sizeof text, "%03d day", day);
        const std::string header = day == 1 ? GeneralListHeader(year) : std::string(text);
        std::array<std::string, 13> entries;
        const int count = day == 40 ? 10 : day % 3;
        for (int i = 1; i <= count; ++i)
          entries[i] =
              store::FitWidth("entry " + std::to_string(i) + " of day " + std::to_string(day), 50);
        bytes += store::EncodeRecord(store::FitWidth(header, 80), count, entries);
      }
      PutFileBytes(directory / store::DataFileName(file), bytes);
    }
  }
  // Runs the view as the main loop does, from a day of the year: the first day is the page in
  // memory, every later one is loaded. Returns the days drawn.
  // held: PgDn presses already typed when the view starts (keys held down while it draws).
  int Run(int dayOfYear, std::string_view keys, int held = 0) {
    auto& nav = commands::nav;
    const store::DayLocation at = store::LocateDay(1, dayOfYear, leap);
    nav.FileNumber = at.fileNumber;
    nav.TargetDay = at.record;
    nav.CurrentDay = dayOfYear;
    views::week.WeekDayCounter = 0;
    shell::flags.WeekViewPending = true;
    Headless(keys);
    for (int i = 0; i < held; ++i)
      platform::PushExtendedKey(platform::scan::PgDn);
    dialogue::LoadDayPage();
    int steps = 0;
    for (;;) {
      views::WeekViewStep();
      ++steps;
      if (!shell::flags.WeekViewPending) break;
      dialogue::LoadDayPage();
    }
    EXPECT_TRUE(shell::flags.LeaveDayPage);
    return steps;
  }
  // What the view showed, read while it waits for its key at the end.
  std::string ShownBeforeTheKey(int dayOfYear) {
    try {
      Run(dayOfYear, "");
    } catch (const platform::KeysExhausted&) {
    }
    return ScreenText();
  }

  TempDir dir;
  int leap = 0;
};

// The label of cell k (0 to 6), read from the screen.
std::string Label(int k) {
  static constexpr std::array<int, 7> kCol = {1, 21, 41, 1, 21, 41, 61};
  static constexpr std::array<int, 7> kRow = {5, 5, 5, 15, 15, 15, 15};
  return platform::ReadText(kCol[k], kRow[k], 4) + platform::ReadText(kCol[k], kRow[k] + 1, 2);
}

TEST_F(WeekView, SevenCellsAcrossTheYearsEdges) {
  struct Case {
    const char* what;
    int year, day;
    std::array<const char*, 7> labels; // "" for a cell left empty
  };
  const Case cases[] = {
      {"January 1 is the General List",
       2027,
       1,
       {"LIS:+0", "002:+1", "003:+2", "004:+3", "005:+4", "006:+5", "007:+6"}},
      {"June 28 of a common year runs into the second-half file",
       2027,
       179,
       {"179:+0", "180:+1", "181:+2", "182:+3", "183:+4", "184:+5", "185:+6"}},
      {"June 28 of a leap year",
       2028,
       180,
       {"180:+0", "181:+1", "182:+2", "183:+3", "184:+4", "185:+5", "186:+6"}},
      {"December 29 ends with the year", 2027, 363, {"363:+0", "364:+1", "365:+2", "", "", "", ""}},
      {"December 31", 2028, 366, {"366:+0", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Year(c.year);
    ShownBeforeTheKey(c.day);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(Label(k), *c.labels[k] ? c.labels[k] : "      ") << "cell " << k;
    EXPECT_EQ(platform::ReadText(65, 7, 6), "Escape");
    EXPECT_EQ(platform::ReadText(65, 8, 11), "to continue");
  }
}

TEST_F(WeekView, PastDecember31TheNextYearBesideFillsTheWeek) {
  // 2027 and 2028 side by side: the week from December 29 goes on with 2028's first days,
  // read from there, while 2027 stays the open year.
  TempDir root;
  for (int year : {2027, 2028}) {
    const std::filesystem::path beside = root.path() / std::to_string(year);
    std::filesystem::create_directories(beside);
    WriteWholeYear(beside.string() + "/", year);
    WriteAppointments(beside, year);
    PutFileBytes(beside / "displcal.dat", "");
    // A year beside is read only when each of its files begins as a page of that year.
    std::string julyOn = FileBytes(beside / "calendz.dat");
    julyOn.replace(0, 80, JulyFirstHeader(year));
    PutFileBytes(beside / "calendz.dat", julyOn);
  }
  Year(2027);
  shell::startup.DataPath = root.str() + "2027/";
  dialogue::diskCheck.DiskCheckDirectory = shell::startup.DataPath;
  ShownBeforeTheKey(363);
  const std::array<const char*, 7> labels = {"363:+0", "364:+1", "365:+2", "LIS:+3",
                                             "002:+4", "003:+5", "004:+6"};
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(Label(k), labels[k]) << "cell " << k;
  EXPECT_EQ(platform::ReadText(25, 15, 14), "entry 1 of d.."); // January 2: two entries
  EXPECT_EQ(platform::ReadText(25, 16, 14), "entry 2 of d..");
  EXPECT_EQ(shell::startup.DataYear, 2027);
  EXPECT_EQ(shell::startup.DataPath, root.str() + "2027/");

  // A next year that is not there leaves the cells empty, as a year on its own does.
  std::filesystem::remove_all(root.path() / "2028");
  ShownBeforeTheKey(363);
  EXPECT_EQ(Label(3), "      ");
}

TEST_F(WeekView, EntriesRunDownTheirCell) {
  Year(2027);
  ShownBeforeTheKey(37); // day 40, with ten entries, stands first in the lower band
  EXPECT_EQ(platform::ReadText(5, 5, 14), "entry 1 of d..");  // day 37: one entry
  EXPECT_EQ(platform::ReadText(25, 6, 14), "entry 2 of d.."); // day 38: two
  EXPECT_EQ(platform::ReadText(45, 5, 14), "              "); // day 39: none
  EXPECT_EQ(platform::ReadText(5, 15, 14), "entry 1 of d..");
  EXPECT_EQ(platform::ReadText(5, 24, 14), "entry 10 of ..");
  EXPECT_EQ(platform::ReadText(5, 25, 14), "              ");
  EXPECT_EQ(AttrAt(5, 15), 15 + 16 * 0); // EntryColour on the appointments' background
  EXPECT_EQ(AttrAt(1, 15), 0x0F);        // the label, white on black
}

TEST_F(WeekView, AKeyWaitingEndsTheViewAfterTheDayShown) {
  Year(2027);
  EXPECT_EQ(Run(100, "", 3), 1);
  EXPECT_TRUE(commands::nav.GoToCommand);
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
  EXPECT_EQ(commands::nav.CurrentDay, 100); // "+1" goes on from the day the view began on
  EXPECT_FALSE(platform::KeyQueueEmpty());  // the rest is for the dispatcher to discard
}

TEST_F(WeekView, TheKeyAfterTheViewIsTheNextCommand) {
  struct Case {
    const char* keys;
    bool goTo;
    const char* command;
  };
  const Case cases[] = {{"<PgDn>", true, "+1"},        {"<PgUp>", true, "-1"},
                        {"<Home>", true, "-7"},        {"<End>", true, "+7"},
                        {"<CtrlPgDn>", true, "diary"}, {"<CtrlPgUp>", true, "journal"},
                        {"<Esc>", false, ""},          {"<Down>", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Year(2027);
    EXPECT_EQ(Run(100, c.keys), 7);
    EXPECT_EQ(commands::nav.GoToCommand, c.goTo);
    EXPECT_EQ(commands::nav.PendingCommand, c.command);
    EXPECT_EQ(ScreenRow(7), ""); // the view is cleared away
  }
}

} // namespace
