#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "daypage/hit_browser.h"
#include "end_catcher.h"
#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "search/boolean_query.h"
#include "search/hit_list_rows.h"
#include "state/browse_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using testing_support::AttrAt;
using testing_support::EndCatcher;
using testing_support::Headless;
using testing_support::Keys;
using testing_support::ProgramEnded;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;
using testing_support::TempDir;

namespace {

constexpr int kMarked = 0x70;

// The line code of entry k (1..10) of a day: block and first character of its slot.
std::int16_t LineCode(int entry) {
  const int block = (entry - 1) / 5;
  return static_cast<std::int16_t>(block * 1000 + ((entry - 1) % 5) * 50 + 1);
}

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i)
    keys += "<Down>";
  return keys;
}

class HitBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    help::InstallHotKeyScreens();
    testing_support::UseYearDirectory(dir_, 2027);
    console::state.SearchRunning = true;
    colours::state.BookBackground = 2;
    keys_ = &Headless();
  }

  // Writes a day of the appointments book (first half of 2027) with these entries.
  void PutDay(int day, const std::vector<std::string>& texts, const std::string& header = {}) {
    std::array<std::string, 13> entries;
    for (std::size_t i = 0; i < texts.size(); ++i)
      entries[i + 1] = store::FitWidth(texts[i], 50);
    const std::string record = store::EncodeRecord(
        header.empty() ? "Tuesday    January " + std::to_string(day) + " (appoint)" : header,
        static_cast<int>(texts.size()), entries);
    const std::string path = dir_.str() + "calendy.dat";
    std::string bytes = testing_support::FileBytes(path);
    bytes.replace(static_cast<std::size_t>(day - 1) * 580, 580, record);
    testing_support::PutFileBytes(path, bytes);
  }

  void AddHit(int day, int entry) {
    search::HitList& h = search::hits;
    h.SearchHits[static_cast<std::size_t>(++h.SearchHitCount)] = {static_cast<std::int16_t>(day),
                                                                  LineCode(entry)};
  }

  // n hits, one per day from January 2, each on the day's only entry "meeting n".
  void OneHitPerDay(int n) {
    for (int i = 1; i <= n; ++i) {
      PutDay(i + 1, {"meeting " + std::to_string(i)});
      AddHit(i + 1, 1);
    }
  }

  // The list as the search leaves it at a pause: its first page on screen.
  void ShowFirstPage() {
    search::hits.PageFirstHit = 1;
    daypage::ShowHitPage(2);
  }

  // Runs the browser over keys; returns the key it ended on.
  int Browse(const std::string& keys) {
    keys_->Script(Keys(keys));
    int key = 0;
    daypage::BrowseHits(key);
    return key;
  }

  static bool PointerOn(int n) {
    return platform::ReadText(61, search::HitListRow(n), 2) == "<\xCD";
  }

  TempDir dir_;
  platform::HeadlessBackend* keys_ = nullptr;
};

TEST_F(HitBrowser, ListsHitsWithDateLabelsOncePerDayAndHighlightedTextWithoutItsMark) {
  PutDay(5, {"dentist at 10", "*call the dentist", "dentist bill"});
  PutDay(40, {"x", "y", "z", "w", "v", "dentist again"});
  AddHit(5, 1);
  AddHit(5, 2);
  AddHit(5, 3);
  AddHit(40, 6);
  ShowFirstPage();
  const int top = search::HitListTopRow();
  EXPECT_EQ(top, 5);
  EXPECT_EQ(platform::ReadText(1, top, 25), "jan  5: dentist at 10    ");
  EXPECT_EQ(ScreenRow(top + 1), "        call the dentist");
  EXPECT_EQ(AttrAt(9, top + 1), 0x70);
  EXPECT_EQ(AttrAt(9, top), 0x2F); // white on the book's background
  EXPECT_EQ(ScreenRow(top + 2), "        dentist bill");
  EXPECT_EQ(ScreenRow(top + 3), "feb  9: dentist again");
  EXPECT_EQ(search::hits.PageHitCount, 4);
  EXPECT_EQ(search::hits.PageHitDays[4], 40);
  EXPECT_TRUE(PointerOn(1));
  // The current day page is never the one read.
  EXPECT_EQ(store::DayPage.count, 0);
  EXPECT_TRUE(store::DayPage.header.empty());
}

// The date label across month ends of a leap year, where February has 29 days.
TEST_F(HitBrowser, DateLabelsFollowTheLeapYear) {
  shell::startup.LeapFlag = 1;
  for (int day : {31, 60, 61, 182}) {
    PutDay(day, {"a"});
    AddHit(day, 1);
  }
  ShowFirstPage();
  const int top = search::HitListTopRow();
  EXPECT_EQ(ScreenRow(top).substr(0, 8), "jan 31: ");
  EXPECT_EQ(ScreenRow(top + 1).substr(0, 8), "feb 29: ");
  EXPECT_EQ(ScreenRow(top + 2).substr(0, 8), "mar  1: ");
  EXPECT_EQ(ScreenRow(top + 3).substr(0, 8), "jun 30: ");
}

TEST_F(HitBrowser, KeysOverOneHit) {
  OneHitPerDay(1);
  ShowFirstPage();
  EXPECT_EQ(Browse("<Up>x"), 'x');
  EXPECT_EQ(Browse("<Down>"), platform::scan::Down); // the last hit of the last page: ends
  ShowFirstPage();
  EXPECT_EQ(Browse("<F3>q "), ' '); // other keys do nothing; Space with nothing further ends
  EXPECT_TRUE(PointerOn(1));
  EXPECT_EQ(ScreenRow(18).substr(63), "Arrows active");
}

TEST_F(HitBrowser, UpOnTheFirstPageOnlyRingsTheBell) {
  OneHitPerDay(3);
  ShowFirstPage();
  EXPECT_EQ(Browse("<Up><Esc>"), 27);
  EXPECT_EQ(keys_->bells, 1);
  EXPECT_EQ(search::hits.PageFirstHit, 1);
  EXPECT_TRUE(PointerOn(1));
}

TEST_F(HitBrowser, KeysOverNineteenHits) {
  OneHitPerDay(19);
  ShowFirstPage();
  EXPECT_EQ(Browse(Downs(18) + "<Up><Esc>"), 27);
  EXPECT_EQ(search::hits.BrowseRow, 18);
  EXPECT_TRUE(PointerOn(18));
  EXPECT_FALSE(PointerOn(19));
  EXPECT_FALSE(PointerOn(1));
  // Row 19 is the last hit of the last page: Down ends, and so does Space.
  EXPECT_EQ(Browse("<Down><Down>"), platform::scan::Down);
  EXPECT_EQ(Browse(" "), ' ');
  EXPECT_EQ(search::hits.PageFirstHit, 1);
}

TEST_F(HitBrowser, KeysOverTwentyHits) {
  OneHitPerDay(20);
  ShowFirstPage();
  // Down on row 19 turns to the page of hit 20; Up there turns back.
  EXPECT_EQ(Browse(Downs(19) + "e"), 'e');
  EXPECT_EQ(search::hits.PageFirstHit, 20);
  EXPECT_EQ(search::hits.PageHitCount, 1);
  EXPECT_EQ(ScreenRow(search::HitListRow(1)).substr(0, 18), "jan 21: meeting 20");
  EXPECT_EQ(ScreenRow(search::HitListRow(2)), "");
  EXPECT_EQ(platform::ReadText(64, 20, 16), " Search Now Over");
  EXPECT_TRUE(PointerOn(1));
  EXPECT_EQ(Browse("<Up>E"), 'E');
  EXPECT_EQ(search::hits.PageFirstHit, 1);
  EXPECT_EQ(search::hits.PageHitCount, 19);
  EXPECT_EQ(platform::ReadText(64, 16, 15), ">Space=continue");
  EXPECT_EQ(platform::ReadText(64, 20, 16), std::string(16, ' '));
  // Space turns the page; Space on the last page ends.
  EXPECT_EQ(Browse("  "), ' ');
  EXPECT_EQ(search::hits.PageFirstHit, 20);
}

TEST_F(HitBrowser, KeysOverFortyHits) {
  OneHitPerDay(40);
  ShowFirstPage();
  EXPECT_EQ(Browse("  <Down><Down>"), platform::scan::Down);
  EXPECT_EQ(search::hits.PageFirstHit, 39);
  EXPECT_EQ(search::hits.PageHitCount, 2);
  EXPECT_EQ(search::hits.BrowseRow, 2);
  EXPECT_EQ(Browse("<Up><Up>x"), 'x'); // to row 1, then back a page
  EXPECT_EQ(search::hits.PageFirstHit, 20);
  EXPECT_EQ(ScreenRow(search::HitListRow(19)).substr(0, 18), "feb  8: meeting 38");
}

// A page start that is no page start (the search's running count) is taken as the last page.
TEST_F(HitBrowser, BrowsingStartsOnTheLastPageWhenThePageStartIsOff) {
  OneHitPerDay(40);
  search::hits.PageFirstHit = 22;
  EXPECT_EQ(Browse(" "), ' ');
  EXPECT_EQ(search::hits.PageFirstHit, 39);
}

// Wherever the search left its list, the pointer stands on its hit's line.
TEST_F(HitBrowser, PointerStandsOnItsHitWhereverTheListStarts) {
  for (int listRow : {3, 4, 9}) {
    search::hits = {};
    search::hits.SearchListRow = listRow;
    OneHitPerDay(19);
    ShowFirstPage();
    Browse("<Down><Down><Esc>");
    const int row = search::HitListRow(3);
    EXPECT_EQ(ScreenRow(row).substr(8, 10), "meeting 3 ") << listRow;
    EXPECT_TRUE(PointerOn(3)) << listRow;
    EXPECT_EQ(ScreenRow(search::HitListRow(19)).substr(8, 10), "meeting 19") << listRow;
  }
}

TEST_F(HitBrowser, OpenedDayShowsTheBrowseLayoutWithTermsMarked) {
  search::options.SearchText = "Dentist or bank";
  search::CompileQuery(search::options.SearchText);
  PutDay(5, {"see the Dentist, pay the bank", "*dentist", "nothing here"});
  AddHit(5, 1);
  AddHit(5, 2);
  ShowFirstPage();
  // The script ends inside the opened day, so the day is still on screen to be read.
  bool viewChecked = false;
  try {
    Browse("<Right>");
  } catch (const platform::KeysExhausted&) {
    viewChecked = true;
  }
  ASSERT_TRUE(viewChecked);
  EXPECT_EQ(platform::ReadText(5, 7, 29), "see the Dentist, pay the bank");
  const std::vector<int> marked = {13, 14, 15, 16, 17, 18, 19, 30, 31, 32, 33};
  for (int col = 5; col <= 53; ++col) {
    const bool expected = std::find(marked.begin(), marked.end(), col) != marked.end();
    EXPECT_EQ(AttrAt(col, 7) == kMarked, expected) << col;
  }
  // The highlighted entry is shown without its "*": its mark starts at column 5.
  EXPECT_EQ(platform::ReadText(5, 8, 7), "dentist");
  EXPECT_EQ(AttrAt(5, 8), kMarked);
  EXPECT_EQ(AttrAt(11, 8), kMarked);
  EXPECT_NE(AttrAt(12, 8), kMarked);
  EXPECT_EQ(platform::ReadText(58, 14, 22), "Right Arrow =back     ");
  EXPECT_EQ(platform::ReadText(58, 17, 22), "Enter =to this day    ");

  // Left closes it again (other keys do nothing there) and the list is back as it was.
  platform::ResetScreen();
  ShowFirstPage();
  auto listArea = [] {
    std::string cells;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 62; ++col)
        cells += {static_cast<char>(platform::ReadCell(col, row).ch),
                  static_cast<char>(platform::ReadCell(col, row).attr)};
    return cells;
  };
  const std::string list = listArea();
  EXPECT_EQ(Browse("<Right><F1>a<Left><Esc>"), 27);
  EXPECT_TRUE(listArea() == list);
  EXPECT_FALSE(commands::nav.GoToCommand);
}

TEST_F(HitBrowser, UpThatClosesTheDayAlsoMovesThePointer) {
  OneHitPerDay(3);
  ShowFirstPage();
  EXPECT_EQ(Browse("<Down><Down><Right><Up><Esc>"), 27);
  EXPECT_EQ(search::hits.BrowseRow, 2);
  EXPECT_TRUE(PointerOn(2));
}

TEST_F(HitBrowser, EnterInTheOpenedDayJumpsToThatDay) {
  PutDay(1, {"general note"}, testing_support::GeneralListHeader(2027));
  PutDay(33, {"note"}, "Tuesday    February 2, 2027  (appoint)");
  AddHit(1, 1);
  AddHit(33, 1);
  struct Case {
    std::string keys;
    std::string command;
  };
  for (const Case& c : {Case{"<Left><Enter>", "jan 1"},
                        Case{"<Down><Right><Enter>", "   February 2, 2027  (appoint)"}}) {
    console::state.JumpPending = false;
    commands::nav.GoToCommand = false;
    ShowFirstPage();
    EXPECT_EQ(Browse(c.keys), 13) << c.keys;
    EXPECT_TRUE(console::state.JumpPending);
    EXPECT_TRUE(commands::nav.GoToCommand);
    EXPECT_EQ(commands::nav.PendingCommand, c.command);
  }
  EXPECT_EQ(store::DayPage.count, 0);
}

TEST_F(HitBrowser, MarkingStaysInsideTheEntryAndFollowsTheMode) {
  const std::string longEntry = std::string(44, 'a') + "needle";
  PutDay(3, {longEntry, "*starred", "Needle in caps", "*"});
  daypage::LoadBrowsePage(3);
  struct Case {
    int mode;
    std::string text;
    std::vector<std::array<int, 3>> marks; // row, first column, cells of each expected mark
  };
  const std::vector<Case> cases = {
      // The term runs past the 49 columns shown: it is cut at column 53.
      {0, "NEEDLE", {{7, 49, 5}, {9, 5, 6}}},
      {1, "needle and starred", {{7, 49, 5}, {9, 5, 6}, {8, 5, 7}}},
      {2, "(needle)", {{7, 49, 5}, {9, 5, 6}}},
      {1, "all", {}},
      {1, "*", {}}, // the "*" of a highlighted entry is never marked
      {3, "needle", {}},
  };
  for (const Case& c : cases) {
    platform::ResetScreen();
    search::options.BooleanMode = c.mode;
    search::options.SearchText = c.text;
    search::CompileQuery(c.text);
    daypage::MarkSearchTerms();
    int painted = 0;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        if (AttrAt(col, row) == kMarked) ++painted;
    int expected = 0;
    for (const auto& [row, col, cells] : c.marks) {
      EXPECT_EQ(AttrAt(col, row), kMarked) << c.text;
      EXPECT_EQ(AttrAt(col + cells - 1, row), kMarked) << c.text;
      expected += cells;
    }
    EXPECT_EQ(painted, expected) << c.mode << " " << c.text;
  }
}

TEST_F(HitBrowser, UnreadableDayEndsInOrderWithoutTouchingTheDayPage) {
  store::DayPage.header = "kept";
  EndCatcher catcher;
  shell::startup.DataPath = dir_.str() + "gone/";
  try {
    daypage::LoadBrowsePage(3);
    FAIL() << "the load went on";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.code, 0);
  }
  EXPECT_NE(shell::flags.EndReason.find("CAN'T CONTINUE"), std::string::npos);
  EXPECT_EQ(store::DayPage.header, "kept");
  // A file cut short before the day's record ends the same way.
  shell::startup.DataPath = dir_.str();
  testing_support::PutFileBytes(dir_.str() + "calendy.dat", std::string(580 * 2, ' '));
  EXPECT_THROW(daypage::LoadBrowsePage(3), ProgramEnded);
}

} // namespace
