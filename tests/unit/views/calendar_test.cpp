/*
 * Tests the calendar view. MarkedColumn finds today's date in the lines of a calendar picture, and
 * ShowCalendar pages displcal.dat on the screen with today in its own attribute. The first test
 * runs picture lines straight through MarkedColumn. The Calendar fixture writes the file, puts
 * today's month and day text into shell::startup, and drives ShowCalendar with scripted keys, then
 * reads rows and attributes back from the headless screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/calendar_picture.h"
#include "formatter/year_calendar.h"
#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/shell_state.h"
#include "test_support.h"
#include "views/calendar_display.h"
#include "views/calendar_marking.h"

namespace {

using namespace testing_support;

std::vector<std::string> Picture(const char* year) {
  return formatter::BuildCalendarPicture(formatter::MakeYearCalendar(year));
}

struct Mark {
  std::size_t line = 0, column = 0; // 1-based; 0 when nothing was marked
  bool operator==(const Mark&) const = default;
};

// One CalendarMarking serves all the lines in order, and ShownPart cuts each line to what the
// screen shows. A second marked line fails the test; with no mark the result stays {0, 0}.
Mark MarkOf(const std::vector<std::string>& lines, const views::TodayInCalendar& today) {
  views::CalendarMarking marking;
  Mark mark;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t column = views::MarkedColumn(views::ShownPart(lines[i]), today, marking);
    if (column == 0) continue;
    EXPECT_EQ(mark, Mark{}) << "a second mark on line " << i + 1;
    mark = {i + 1, column};
  }
  return mark;
}

TEST(CalendarMarking, TodayIsFoundInItsMonthsColumn) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    views::TodayInCalendar today;
    Mark expected;
  };
  const auto y2026 = Picture("2026");
  // Marks are {line, column}, 1-based. The day text carries its spaces, so " 2 " cannot match
  // inside 12 or 22. A day farther than 21 columns from its month's name, or with no month name
  // above it, is not marked.
  const Case cases[] = {
      {"Feb 2, middle column", y2026, {"February", " 2 ", true}, {3, 32}},
      {"Jan 1, the first day", y2026, {"January", " 1 ", true}, {3, 13}},
      {"Sep 2, found as September", y2026, {"September", " 2 ", true}, {23, 66}},
      {"Dec 2", y2026, {"December", " 2 ", true}, {33, 66}},
      {"Dec 31, the last line", y2026, {"December", "31 ", true}, {37, 69}},
      {"Feb 29 of a leap year", Picture("2028"), {"February", "29 ", true}, {7, 35}},
      {"another year's data", y2026, {"February", " 2 ", false}, {}},
      {"the 2nd never inside 12 or 22", {"May", "12 22 23"}, {"May", " 2 ", true}, {}},
      {"only the 21 columns from the month's name",
       {"June", std::string(21, ' ') + " 5 "},
       {"June", " 5 ", true},
       {}},
      {"no month names", {"SU  M  T", " 1  2  3"}, {"March", " 1 ", true}, {}},
      {"a month found past column 80 is not shown, so not looked at",
       {std::string(80, ' ') + "March", " 1 "},
       {"March", " 1 ", true},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MarkOf(c.lines, c.today), c.expected);
  }
}

// Today is set to February " 2 " of the data's own year; CalendarRequested starts true so that
// Show can check the view cleared it.
class Calendar : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    help::InstallHotKeyScreens();
    shell::startup.DataPath = dir.str();
    shell::startup.TodayMonthName = "February";
    shell::startup.TodayDayText = " 2 ";
    shell::startup.DataYearIsThisYear = true;
    shell::flags.CalendarRequested = true;
  }
  void File(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
      bytes += line + "\r\n";
    PutFileBytes(dir.path() / "displcal.dat", bytes);
  }
  // Shows the calendar; true when it ended, false when it was still waiting at the script's end.
  bool Show(std::string_view keys) {
    // Any question left unanswered at the script's end throws KeysExhausted, which Show reports as
    // false.
    Headless(keys);
    try {
      views::ShowCalendar();
    } catch (const platform::KeysExhausted&) {
      return false;
    }
    EXPECT_FALSE(shell::flags.CalendarRequested);
    return true;
  }
  TempDir dir;
};

constexpr int kCalendarAttr = 0x03; // cyan on black
constexpr int kTodayAttr = 0x20;    // black on green
constexpr int kMessageAttr = 0x0E;  // yellow on the appointments' black

TEST_F(Calendar, TwoScreensWithTodayMarked) {
  const auto lines = Picture("2026"); // 37 lines
  File(lines);
  EXPECT_FALSE(Show(""));
  EXPECT_EQ(platform::ReadText(1, 1, 70), std::string(70, ' ')); // the clock stands beside
  EXPECT_EQ(ScreenRow(2), lines[0].substr(0, lines[0].find_last_not_of(' ') + 1));
  EXPECT_EQ(ScreenRow(19).substr(28), "31"); // line 18, May's last week
  EXPECT_EQ(ScreenRow(20), std::string(19, ' ') + "press enter for more or <ESC>");
  EXPECT_EQ(AttrAt(20, 20), kMessageAttr);
  EXPECT_EQ(AttrAt(31, 4), kCalendarAttr);
  EXPECT_EQ(AttrAt(32, 4), kTodayAttr);
  EXPECT_EQ(AttrAt(33, 4), kTodayAttr);
  EXPECT_EQ(AttrAt(34, 4), kCalendarAttr);

  EXPECT_FALSE(Show("<Enter>"));
  EXPECT_EQ(ScreenRow(3).substr(0, 4), "July");
  EXPECT_EQ(ScreenRow(19).substr(56), "27 28 29 30 31"); // line 37, the last
  EXPECT_EQ(ScreenRow(21), std::string(19, ' ') + "<ESC> to exit");

  // Any key at the last prompt, a space as well as Enter, ends the view.
  EXPECT_TRUE(Show("<Enter><Enter>"));
  EXPECT_TRUE(Show("  "));
  EXPECT_EQ(platform::WhereY(), 7);
}

TEST_F(Calendar, EscAtThePromptEndsAtOnce) {
  File(Picture("2026"));
  for (const char* key : {"<Esc>", "E", "e"}) {
    // After each script the view has ended without drawing the second screen's exit line.
    EXPECT_TRUE(Show(std::string("x<F10><Esc>") + key)); // other keys are not taken
    EXPECT_EQ(ScreenText().find("<ESC> to exit"), std::string::npos);
  }
}

TEST_F(Calendar, AnotherYearsDataMarksNothing) {
  shell::startup.DataYearIsThisYear = false;
  File(Picture("2026"));
  Show("");
  // Every column of row 4 is checked, so no day at all takes today's attribute.
  for (int col = 1; col <= 80; ++col)
    EXPECT_NE(AttrAt(col, 4), kTodayAttr) << col;
}

TEST_F(Calendar, OnAMonochromeScreenTodayIsInReverse) {
  platform::SetMonochrome(true);
  colours::state.CalendarColour = 11;
  File(Picture("2026"));
  Show("");
  // Monochrome shows today as 0x70, while the rest of the row takes CalendarColour 11 as 0x0B.
  EXPECT_EQ(AttrAt(32, 4), 0x70);
  EXPECT_EQ(AttrAt(34, 4), 0x0B);
}

TEST_F(Calendar, NoDataFileSaysSo) {
  for (bool empty : {false, true}) {
    // A missing file and an empty file both show the message at row 1, and one key ends the view.
    if (empty) PutFileBytes(dir.path() / "displcal.dat", "");
    EXPECT_TRUE(Show("x"));
    EXPECT_EQ(platform::ReadText(1, 1, 30), "no calendar display data      ");
    EXPECT_EQ(ScreenRow(2), "Press any key to continue");
  }
}

TEST_F(Calendar, DamagedFilesKeepTheirRows) {
  const std::string long300(300, 'x');
  // The length 12 keeps the whole literal, including its CR and the byte 1.
  const std::string control = std::string("tab\there\rcr\x01", 12);
  // "-1" ends the file's lines, so the line after it is never drawn.
  File({"one", long300, control, "-1", "never shown"});
  EXPECT_FALSE(Show(""));
  EXPECT_EQ(ScreenRow(2), "one");
  EXPECT_EQ(ScreenRow(3), std::string(80, 'x'));    // cut at the row's end, not wrapped
  EXPECT_EQ(platform::ReadText(1, 4, 12), control); // drawn as glyphs
  EXPECT_EQ(ScreenRow(5), "");                      // the end line is not shown
  EXPECT_EQ(ScreenRow(6), std::string(19, ' ') + "<ESC> to exit");

  File({"just one line"});
  EXPECT_FALSE(Show(""));
  EXPECT_EQ(ScreenRow(2), "just one line");
  EXPECT_EQ(ScreenRow(4), std::string(19, ' ') + "<ESC> to exit");

  // A file that starts with "-1" shows no line at all, only the exit line.
  File({"-1", "never shown"});
  EXPECT_FALSE(Show(""));
  EXPECT_EQ(ScreenRow(2), "");
  EXPECT_EQ(ScreenRow(3), std::string(19, ' ') + "<ESC> to exit");
}

TEST_F(Calendar, ALongFileIsPagedAScreenAtATime) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 200; ++i)
    lines.push_back("line " + std::to_string(i));
  File(lines);
  // Prompts before lines 19, 39, ... 199: ten screens after the first.
  EXPECT_FALSE(Show("<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>"));
  EXPECT_EQ(platform::ReadText(1, 1, 10), "line 199  ");
  EXPECT_EQ(ScreenRow(2), "line 200");
  EXPECT_EQ(ScreenRow(4), std::string(19, ' ') + "<ESC> to exit");
}

} // namespace
