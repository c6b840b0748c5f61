/*
 * These tests drive ShowDayPage and read the screen back cell by cell: the header row, the boxed
 * entries with their numbers and highlight colours, the labels and clip line on the right, and the
 * list state. They also cover the screen cache that NoPageToLoad brings back, the colour sample
 * and search layouts that repaint without touching that cache, and the caller's window and cursor,
 * which survive a paint. Each test starts from reset program state with the menu bar on and data
 * year 2027. The Page helper hands its own header to ShowDayPage, which can rewrite it.
 */
#include <gtest/gtest.h>

#include <string>

#include "help/hot_key_screens.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "test_support.h"
#include "views/day_page_display.h"

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

namespace {

// Pads to 50 columns: "x" becomes "x" followed by 49 spaces.
std::string Slot(const std::string& text) { return text + std::string(50 - text.size(), ' '); }
std::string Header(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The background goes into the high four bits and the foreground into the low four, so Attr(15, 4)
// is 4 << 4 | 15 = 0x4F.
int Attr(int foreground, int background) { return background << 4 | foreground; }

// Entries are 1-based like the store's: Add increments count first, so the first Add fills
// entries[1], and slot 0 is never used.
struct Page {
  int count = 0;
  std::array<std::string, 13> entries;
  std::string header = Header("Friday     January 5 (appoint)");
  void Add(const std::string& text) { entries[++count] = Slot(text); }
  // The header member is passed in as it stands, so a repair made by ShowDayPage is seen here
  // afterwards.
  void Show() { views::ShowDayPage(count, entries, header); }
};

class DayPageDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    help::InstallHotKeyScreens();
    shell::startup.DataYear = 2027;
    console::state.MenuBarMode = true;
  }
};

TEST_F(DayPageDisplay, OrdinaryLayoutPaintsHeaderBoxEntriesAndLabels) {
  // Book background 2 makes column 1, in the page background, stand apart from column 5, in the
  // book background.
  colours::state.BookBackground = 2; // apart from the page background and black
  Page page;
  page.Add("dentist at 10");
  page.Add("*call the bank");
  page.Show();
  const auto& c = colours::state;
  EXPECT_EQ(ScreenRow(1), "Friday     January 5 (appoint)");
  EXPECT_EQ(platform::ReadText(19, 2, 4), "2027");
  // The box spans 54 columns from column 2, its top on row 3 and its bottom on row 14, leaving
  // rows 4 to 13 for the ten entries.
  EXPECT_EQ(platform::ReadText(2, 3, 54), "\xC9" + std::string(52, '\xCD') + "\xBB");
  EXPECT_EQ(platform::ReadText(2, 14, 54), "\xC8" + std::string(52, '\xCD') + "\xBC");
  // Entry 1 is on row 4: its number in column 1, the border in column 2, two spaces, then the text
  // from column 5.
  EXPECT_EQ(platform::ReadText(1, 4, 18), "1\xBA  dentist at 10 ");
  EXPECT_EQ(AttrAt(1, 4), Attr(c.EntryColour, c.PageBackground));
  EXPECT_EQ(AttrAt(5, 4), Attr(c.EntryColour, c.BookBackground));
  // The highlight mark is not shown; the text sits in the highlight colours.
  EXPECT_EQ(platform::ReadText(5, 5, 14), "call the bank ");
  EXPECT_EQ(AttrAt(5, 5), Attr(c.EntryColour, c.HighlightBackground));
  // The book labels sit at column 60 on rows 7 and 8, in the text colour on the page background.
  EXPECT_EQ(platform::ReadText(60, 7, 12), "2027 Kalmote");
  EXPECT_EQ(platform::ReadText(60, 8, 13), "appointments ");
  EXPECT_EQ(AttrAt(60, 7), Attr(c.TextColour, c.PageBackground));
  EXPECT_EQ(AttrAt(70, 12), Attr(c.EntryColour, c.PageBackground)); // right panel
  EXPECT_EQ(AttrAt(55, 8) >> 4, c.BookBackground);                  // and its left border
  EXPECT_EQ(ScreenRow(15), "");
  // Masking with 0x70 keeps only the three background bits, so 0 means a black background whatever
  // the foreground.
  EXPECT_EQ(AttrAt(40, 15) & 0x70, 0); // black
  // An ordinary paint leaves the shown screen in pageScreen.PageScreen; the cache tests below rely
  // on that copy.
  EXPECT_EQ(platform::SaveScreen(), views::pageScreen.PageScreen);
}

TEST_F(DayPageDisplay, ShortBookNameIsPaddedToTenColumns) {
  commands::nav.FileKind = "diary";
  // A stray cell is put inside the label first, so the check also proves that padding to ten
  // columns overwrites it: "diary" plus six spaces fills 11 cells.
  platform::PutCell(65, 8, {'#', 0x07});
  Page page;
  page.Show();
  EXPECT_EQ(platform::ReadText(60, 8, 11), "diary      ");
}

// Entry 10 needs two digits, so its number takes columns 1 and 2 and covers the border on row 13.
// A full page shows "List Full" at column 60 and leaves the "List Empty" place blank.
TEST_F(DayPageDisplay, TenEntriesShowListFullAndNumberTenCoversTheBorder) {
  Page page;
  for (int i = 1; i <= 10; ++i)
    page.Add("entry " + std::to_string(i));
  page.Show();
  EXPECT_EQ(platform::ReadText(1, 13, 13), "10  entry 10 ");
  EXPECT_EQ(platform::ReadText(60, 5, 10), "List Full ");
  EXPECT_EQ(AttrAt(60, 5), Attr(colours::state.TextColour, colours::state.PageBackground));
  EXPECT_EQ(platform::ReadText(20, 7, 10), std::string(10, ' ')); // no "List Empty"
}

TEST_F(DayPageDisplay, ShorterPageLeavesNoEntryNumbersBehind) {
  // With the menu bar on nothing else clears column 1 between the page and the command area.
  colours::state.BookBackground = 2;
  Page longer;
  for (int i = 1; i <= 5; ++i)
    longer.Add("entry " + std::to_string(i));
  longer.Show();
  Page shorter;
  shorter.Add("only");
  shorter.Show();
  // Rows 5 to 8 held the numbers 2 to 5 of the longer page; the shorter paint must blank them in
  // the book background.
  for (int row = 5; row <= 8; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(platform::ReadCell(1, row).ch, ' ');
    EXPECT_EQ(AttrAt(1, row) >> 4, colours::state.BookBackground);
  }
}

// With ListAlert set, the list state is painted in Attr(15, 4) for one paint and the flag is then
// cleared. On the full page the alert lands on "List Full" at column 60 instead of "List Empty".
TEST_F(DayPageDisplay, ListStateTurnsWhiteOnRedOnceAfterARefusedCommand) {
  Page empty;
  empty.Show();
  EXPECT_EQ(platform::ReadText(20, 7, 10), "List Empty");
  EXPECT_EQ(AttrAt(20, 7), Attr(colours::state.TextColour, colours::state.BookBackground));

  shell::flags.ListAlert = true;
  shell::flags.NoPageToLoad = true; // the alert forces a repaint over the cache
  empty.Show();
  EXPECT_EQ(AttrAt(20, 7), Attr(15, 4));
  EXPECT_FALSE(shell::flags.ListAlert);

  Page full;
  for (int i = 1; i <= 10; ++i)
    full.Add("x");
  shell::flags.ListAlert = true;
  full.Show();
  EXPECT_EQ(AttrAt(60, 5), Attr(15, 4));
}

// A marked entry on book background 0 or 1 gets white on red; on 4, 5 and 6 it gets white on
// black; on a monochrome screen it gets Attr(0, 7). SetUp runs for each case so one case's colours
// do not carry into the next.
TEST_F(DayPageDisplay, HighlightBackgroundFollowsTheBookColour) {
  struct Case {
    int book;
    bool mono;
    int expected;
  };
  const Case cases[] = {
      {0, false, Attr(15, 4)}, {1, false, Attr(15, 4)}, {4, false, Attr(15, 0)},
      {5, false, Attr(15, 0)}, {6, false, Attr(15, 0)}, {0, true, Attr(0, 7)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("book background " + std::to_string(k.book) + (k.mono ? " mono" : ""));
    SetUp();
    platform::SetMonochrome(k.mono);
    colours::state.BookBackground = k.book;
    Page page;
    page.Add("*marked");
    page.Show();
    EXPECT_EQ(platform::ReadText(5, 4, 7), "marked ");
    EXPECT_EQ(AttrAt(5, 4), k.expected);
  }
}

TEST_F(DayPageDisplay, HeaderLines) {
  struct Case {
    std::string header;
    std::string row1;
  };
  const Case cases[] = {
      // the General List header is shown whole from column 1, without the weekday split
      {" 2027 General List    (Process like any day) (appoint)",
       " 2027 General List    (Process like any day) (appoint)"},
      // the weekday at column 1, the month name on at column 12 whatever the gap
      {"Wednesday     March 17   St. Patrick's Day (journal)",
       "Wednesday  March 17   St. Patrick's Day (journal)"},
      // no month short name: the header from its first character at column 12
      {"Someday     Nowhen 3", "Someday    Someday     Nowhen 3"},
      // the misspelt month is found and shown repaired
      {"Tuesday     Septemeber 21", "Tuesday    September 21"},
  };
  // Each header is padded to 80 columns before painting, as a stored header would be.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.header);
    SetUp();
    Page page;
    page.header = Header(k.header);
    page.Show();
    EXPECT_EQ(ScreenRow(1), k.row1);
  }
}

// Only the General List header puts "Jan 1" at column 71 of row 9; an ordinary day blanks those
// five cells.
TEST_F(DayPageDisplay, GeneralListShowsJanFirstAtTheRight) {
  Page page;
  page.header = Header(" 2027 General List    (Process like any day) (appoint)");
  page.Show();
  EXPECT_EQ(platform::ReadText(71, 9, 5), "Jan 1");
  Page day;
  day.Show();
  EXPECT_EQ(platform::ReadText(71, 9, 5), "     ");
}

// The misspelt month is repaired in the caller's header as well as on screen; the repaired name is
// one letter shorter, and the header stays 80 columns long.
TEST_F(DayPageDisplay, SeptemberRepairReachesTheCallersHeader) {
  Page page;
  page.header = Header("Tuesday     Septemeber 21   (diary)");
  page.Show();
  EXPECT_EQ(page.header, Header("Tuesday     September 21   (diary)"));
  EXPECT_EQ(page.header.size(), 80u);
}

// Cells are put at column 70 on rows 15, 16 and 25 before painting. Row 15 is always cleared,
// while rows 16 and 25 keep their cells only with the menu bar on. Without the menu bar the whole
// command area is cleared to black.
TEST_F(DayPageDisplay, MenuBarOnKeepsTheCommandAreaExceptRowFifteen) {
  for (bool menuBar : {true, false}) {
    SCOPED_TRACE(menuBar ? "menu bar on" : "menu bar off");
    SetUp();
    console::state.MenuBarMode = menuBar;
    colours::state.BookBackground = 2;
    for (int row : {15, 16, 25})
      platform::PutCell(70, row, {'M', 0x1E});
    Page page;
    page.Show();
    EXPECT_EQ(ScreenRow(15), "");
    EXPECT_EQ(platform::ReadCell(70, 16).ch, menuBar ? 'M' : ' ');
    EXPECT_EQ(platform::ReadCell(70, 25).ch, menuBar ? 'M' : ' ');
    if (!menuBar) {
      EXPECT_EQ(AttrAt(70, 20) & 0x70, 0); // the command area goes black
    }
  }
}

// The 50-column clip line is split at 25: characters 1 to 25 go on row 9 and 26 to 50 on row 10,
// both from column 56. A blank line leaves the area in entry colour on the page background instead
// of text colour on the book background.
TEST_F(DayPageDisplay, ClipboardLineInTwoHalvesUnlessBlank) {
  clip::state.ClipLine = Slot("buy milk and bread and butter and more");
  Page page;
  page.Show();
  EXPECT_EQ(platform::ReadText(56, 9, 25), "buy milk and bread and bu");
  EXPECT_EQ(platform::ReadText(56, 10, 25), "tter and more            ");
  EXPECT_EQ(AttrAt(56, 9), Attr(colours::state.TextColour, colours::state.BookBackground));

  clip::state.ClipLine = std::string(50, ' ');
  page.Show();
  EXPECT_EQ(platform::ReadText(56, 9, 25), std::string(25, ' '));
  EXPECT_EQ(AttrAt(56, 9), Attr(colours::state.EntryColour, colours::state.PageBackground));
}

// With NoPageToLoad set, ShowDayPage restores the cached screen even though the page now has a
// second entry; once the flag is cleared it paints "second" on row 5.
TEST_F(DayPageDisplay, CachedScreenComesBackWhenNoPageWasLoaded) {
  Page page;
  page.Add("first");
  page.Show();
  const platform::ScreenImage painted = platform::SaveScreen();

  platform::ClrScr();
  page.Add("second"); // not painted: the cache stands for the page in memory
  shell::flags.NoPageToLoad = true;
  page.Show();
  EXPECT_EQ(platform::SaveScreen(), painted);

  shell::flags.NoPageToLoad = false;
  page.Show();
  EXPECT_EQ(platform::ReadText(5, 5, 6), "second");
}

// The colour sample is painted although NoPageToLoad is set, leaves the clip area blank although a
// clip line is set, and leaves the cached screen as the real page painted it.
TEST_F(DayPageDisplay, ColourSampleIsPaintedFreshWithoutClipboardAndNotCached) {
  Page real;
  real.Add("real entry");
  real.Show();
  const platform::ScreenImage cached = views::pageScreen.PageScreen;

  colours::state.ColourSampleActive = true;
  colours::state.BookBackground = 6;
  clip::state.ClipLine = Slot("clipped");
  shell::flags.NoPageToLoad = true;
  Page sample;
  sample.header = Header("MONDAY       January XX");
  sample.Add("This is a sample of how your data looks");
  sample.Show();
  EXPECT_EQ(platform::ReadText(5, 4, 10), "This is a ");
  // The sample entry sits on book background 6.
  EXPECT_EQ(AttrAt(5, 4), Attr(15, 6));
  EXPECT_EQ(platform::ReadText(56, 9, 7), "       ");
  EXPECT_EQ(views::pageScreen.PageScreen, cached);
}

// During a search the page moves down: row 1 is blank in the book background, the header is on row
// 5, and the box spans rows 6 to 17 from column 1. Entries start on row 7 with no numbers before
// them. "Jan 1" moves to row 12, and the cache is left untouched.
TEST_F(DayPageDisplay, BrowseLayoutDuringASearch) {
  colours::state.BookBackground = 2;
  Page before;
  before.Show();
  const platform::ScreenImage cached = views::pageScreen.PageScreen;

  console::state.SearchRunning = true;
  shell::flags.NoPageToLoad = true; // a search always repaints
  Page page;
  page.header = Header(" 2027 General List    (Process like any day) (appoint)");
  page.Add("plain");
  page.Add("*marked");
  page.Show();
  const auto& c = colours::state;
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(AttrAt(1, 1), Attr(c.EntryColour, c.BookBackground));
  EXPECT_EQ(ScreenRow(5), " 2027 General List    (Process like any day) (appoint)");
  EXPECT_EQ(AttrAt(1, 5), Attr(c.EntryColour, c.PageBackground));
  EXPECT_EQ(platform::ReadText(1, 6, 54), "\xC9" + std::string(52, '\xCD') + "\xBB");
  EXPECT_EQ(platform::ReadText(1, 17, 54), "\xC8" + std::string(52, '\xCD') + "\xBC");
  // The border takes the book colour as its foreground on background 7.
  EXPECT_EQ(AttrAt(1, 6), Attr(c.BookBackground, 7));
  EXPECT_EQ(AttrAt(58, 10) >> 4, c.PageBackground); // beside the box
  EXPECT_EQ(AttrAt(10, 25) >> 4, c.BookBackground); // below it, to the last row
  EXPECT_EQ(platform::ReadText(1, 7, 10), "\xBA   plain ");
  EXPECT_EQ(platform::ReadText(1, 8, 11), "\xBA   marked ");
  EXPECT_EQ(AttrAt(5, 8), Attr(c.EntryColour, c.HighlightBackground));
  EXPECT_EQ(platform::ReadText(71, 12, 5), "Jan 1");
  EXPECT_EQ(views::pageScreen.PageScreen, cached);

  // Monochrome is switched on without SetUp, so the same page is painted again and only the
  // highlight colour differs.
  platform::SetMonochrome(true); // on a monochrome screen highlights look ordinary here
  page.Show();
  EXPECT_EQ(AttrAt(5, 8), Attr(c.EntryColour, c.BookBackground));
}

// The test sets a window over rows 16 to 25 and puts the cursor at (7, 3); after ShowDayPage the
// window's rows and the cursor position must be as the caller left them.
TEST_F(DayPageDisplay, CallersWindowAndCursorSurvive) {
  platform::Window(1, 16, 80, 25);
  platform::GotoXY(7, 3);
  Page page;
  page.Show();
  const platform::WindowRect w = platform::CurrentWindow();
  EXPECT_EQ(w.y1, 16);
  EXPECT_EQ(w.y2, 25);
  EXPECT_EQ(platform::WhereX(), 7);
  EXPECT_EQ(platform::WhereY(), 3);
}

} // namespace
