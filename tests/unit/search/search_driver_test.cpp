#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "help/hot_key_screens.h"
#include "platform/files.h"
#include "program_state.h"
#include "search/hit_list_rows.h"
#include "search/search_driver.h"
#include "search_fixture.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/query_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/date_tables.h"
#include "test_support.h"

using namespace search_testing;
using Lines = std::vector<std::string>;

namespace {

class SearchDriver : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgramState();
    help::InstallHotKeyScreens();
    year = std::make_unique<SearchYear>();
    // jan 5, feb 29, jun 30 (last record of the first half of 2028), jul 1, dec 31.
    year->PutDay(5, {"Dentist 10 am", "Call Monday re: doctor"});
    year->PutDay(60, {"*Doctor visit"});
    year->PutDay(182, {"dentist again"});
    year->PutDay(183, {"Monday dentist"});
    year->PutDay(366, {"New York trip"});
  }
  void TearDown() override { platform::ClearFaults(); }

  // Runs a search of request with the keys script; the lines the browser was shown last.
  Lines Search(const std::string& request, std::string_view keys, int mode = 1) {
    watched = &Watch(keys);
    search::options.BooleanMode = mode;
    search::options.SearchText = request;
    shell::flags.RunSearch = true;
    console::state.SearchRunning = true; // as the main loop calls it
    search::SearchBook(ScriptedBrowse);
    return browseCalls.empty() ? Lines{} : browseCalls.back().lines;
  }

  std::unique_ptr<SearchYear> year;
  WatchedScreen* watched = nullptr;
};

TEST_F(SearchDriver, HitsByRequestModeAndStartMonth) {
  const struct {
    const char* request;
    int mode;
    const char* month; // keys at "Start month:"
    Lines listed;
  } cases[] = {
      // One term, however written, is a plain search; both files of the book are read.
      {"Dentist",
       1,
       "<Enter>",
       {"jan  5: Dentist 10 am", "jun 30: dentist again", "jul  1: Monday dentist"}},
      {"(dentist) or dentist",
       1,
       "<Enter>",
       {"jan  5: Dentist 10 am", "jun 30: dentist again", "jul  1: Monday dentist"}},
      {"dentist",
       0,
       "<Enter>",
       {"jan  5: Dentist 10 am", "jun 30: dentist again", "jul  1: Monday dentist"}},
      // Line mode: both words on one line; fuzzy: anywhere on the day page.
      {"dentist and monday", 1, "<Enter>", {"jul  1: Monday dentist"}},
      {"dentist and monday",
       2,
       "<Enter>",
       {"jan  5: Dentist 10 am", "        Call Monday re: doctor", "jul  1: Monday dentist"}},
      // A highlighted entry is listed without its "*".
      {"not dentist",
       1,
       "<Enter>",
       {"jan  5: Call Monday re: doctor", "feb 29: Doctor visit", "dec 31: New York trip"}},
      {"all", 1, "jul<Enter>", {"jul  1: Monday dentist", "dec 31: New York trip"}},
      {"all", 2, "dec<Enter>", {"dec 31: New York trip"}},
      {"doctor or york", 1, "FEB<Enter>", {"feb 29: Doctor visit", "dec 31: New York trip"}},
      {"new york", 1, "decxyz<Enter>", {"dec 31: New York trip"}},
      {"dentist",
       1,
       "xyz<Enter>",
       {"jan  5: Dentist 10 am", "jun 30: dentist again", "jul  1: Monday dentist"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " / " + c.month);
    const std::string keys = std::string(c.month) + "<Esc>";
    EXPECT_EQ(Search(c.request, keys, c.mode), c.listed);
    EXPECT_EQ(search::options.BooleanMode, c.mode);
    EXPECT_EQ(search::options.LastSearchText,
              c.request == std::string("Dentist") ? "dentist" : c.request);
    // The panel names the mode the search ran in: one term is a plain search, however written.
    const std::set<std::string> oneTerm = {"Dentist", "(dentist) or dentist", "dentist",
                                           "new york"};
    const bool boolean = c.mode != 0 && oneTerm.count(c.request) == 0;
    EXPECT_EQ(watched->Showed("boolean"), boolean);
    EXPECT_EQ(watched->Showed("boolean fuzzy"), boolean && c.mode == 2);
  }
}

TEST_F(SearchDriver, RecordsDaysAndLineCodesForTheBrowser) {
  year->PutDay(10, {"a", "b", "c", "d", "e", "f", "dentist six", "h", "i", "dentist ten"});
  Search("dentist", "<Enter><Esc>");
  EXPECT_EQ(RecordedHits(), (Lines{"5:1", "10:1051", "10:1201", "182:1", "183:1"}));
  ASSERT_EQ(browseCalls.size(), 1u);
  EXPECT_EQ(browseCalls[0].pageHits, 5);
  EXPECT_EQ(search::hits.PageHitDays[2], 10);
}

// The list starts where the start month left the cursor, on the row right below it, and the
// browser's pointer stands on the first hit there.
TEST_F(SearchDriver, ListStartsRightBelowTheStartMonth) {
  Search("new york", "<Enter><Esc>");
  ASSERT_EQ(browseCalls.size(), 1u);
  const std::string& screen = watched->screens.back();
  EXPECT_NE(screen.find("Search for: new york\nStart month: jan\ndec 31: New York trip"),
            std::string::npos)
      << screen;
  EXPECT_EQ(search::HitListRow(1), 5);
}

TEST_F(SearchDriver, NothingFoundWaitsWithoutTheBrowser) {
  Search("dentist", "aug<Enter>x");
  EXPECT_TRUE(browseCalls.empty());
  EXPECT_TRUE(watched->Showed("Value not found"));
  EXPECT_TRUE(watched->Showed(" Search Now Over"));
  EXPECT_FALSE(shell::flags.RunSearch);
}

TEST_F(SearchDriver, RejectedRequestSaysSoAndSearchesNothing) {
  for (const std::string& request :
       Lines{"a and", "and or not", "((", "()", std::string(70, 'x')}) {
    SCOPED_TRACE(request);
    const bool accepted = request.size() == 70;
    Search(request, accepted ? "<Enter><Esc>" : "<Enter>");
    EXPECT_EQ(watched->Showed("YOUR REQUEST ILLOGICAL"), !accepted);
    EXPECT_EQ(watched->Showed("Start month:"), accepted);
    EXPECT_EQ(search::options.BooleanMode, 1);
  }
}

TEST_F(SearchDriver, NoStartMonthNoSearch) {
  // An emptied month, and a navigation key at the month.
  Search("dentist", "<Del><Del><Del><Enter>");
  EXPECT_TRUE(browseCalls.empty());
  EXPECT_FALSE(watched->Showed("Search Now Over"));
  Search("dentist", "<PgDn>");
  EXPECT_FALSE(watched->Showed("Search Now Over"));
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
  EXPECT_TRUE(commands::nav.GoToCommand);
  EXPECT_FALSE(console::state.JumpPending);
}

TEST_F(SearchDriver, PagesOfNineteenHits) {
  for (int hitCount : {1, 19, 20, 40}) {
    SCOPED_TRACE(hitCount);
    SetUp();
    for (int day = 1; day <= hitCount; ++day)
      year->PutDay(day + 100, {"meeting " + std::to_string(day)});
    // Space goes on after each full page; Esc ends the final wait.
    Search("meeting",
           "<Enter>" + std::string(static_cast<std::size_t>((hitCount - 1) / 19), ' ') + "<Esc>");
    std::vector<int> pages;
    for (const BrowseCall& call : browseCalls)
      pages.push_back(call.pageHits);
    std::vector<int> expected(static_cast<std::size_t>((hitCount - 1) / 19), 19);
    expected.push_back(hitCount - 19 * ((hitCount - 1) / 19));
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(search::hits.SearchHitCount, hitCount);
    // Each page's lines on screen are those of its hits.
    EXPECT_EQ(browseCalls.back().lines.size(), static_cast<std::size_t>(expected.back()));
    EXPECT_EQ(browseCalls.back().firstHit, hitCount - 18);
  }
}

TEST_F(SearchDriver, EscAtAFullPageEndsTheSearch) {
  for (int day = 1; day <= 25; ++day)
    year->PutDay(day + 100, {"meeting"});
  Search("meeting", "<Enter><Esc><Esc>");
  // The pause, then the final wait on the same page.
  ASSERT_EQ(browseCalls.size(), 2u);
  EXPECT_EQ(browseCalls[1].pageHits, 19);
  EXPECT_EQ(search::hits.SearchHitCount, 19);
  EXPECT_TRUE(watched->Showed(" Search Now Over"));
}

TEST_F(SearchDriver, EveryLineOfAFullYear) {
  for (int day = 1; day <= 366; ++day)
    year->PutDay(day, Lines(10, "entry"));
  Search("all", "<Enter>" + std::string(192, ' ') + "<Esc>");
  EXPECT_EQ(search::hits.SearchHitCount, 3660);
  EXPECT_EQ(browseCalls.size(), 193u);
  EXPECT_EQ(browseCalls.back().pageHits, 3660 - 192 * 19);
}

TEST_F(SearchDriver, KeysWhileTheSearchRuns) {
  // Esc waiting as the first day is read: nothing is listed.
  auto& screen = Watch("<Enter>x");
  screen.typeAhead = "\x1b";
  search::options.SearchText = "dentist";
  search::SearchBook(ScriptedBrowse);
  EXPECT_EQ(search::hits.SearchHitCount, 0);
  EXPECT_TRUE(screen.Showed("Search Now Over"));

  // F1 shows the help and the search goes on; Esc closes the help.
  auto& help = Watch("<Enter><Esc><Esc>");
  help.typeAhead = std::string("\0;", 2);
  search::options.SearchText = "dentist";
  search::SearchBook(ScriptedBrowse);
  EXPECT_EQ(search::hits.SearchHitCount, 3);

  // PgDn: the search gives way to the move, without its final wait.
  browseCalls.clear();
  auto& jump = Watch("<Enter>");
  jump.typeAhead = std::string("\0Q", 2);
  search::options.SearchText = "dentist";
  search::SearchBook(ScriptedBrowse);
  EXPECT_TRUE(browseCalls.empty());
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
  EXPECT_FALSE(console::state.JumpPending);
}

TEST_F(SearchDriver, ShortSecondHalfFileEndsWithAReadError) {
  testing_support::PutFileBytes(year->FilePath(2), std::string(580 * 3 + 100, ' '));
  Search("dentist", "<Enter><Esc>");
  EXPECT_TRUE(watched->Showed("FILE READ  ERROR"));
  EXPECT_TRUE(watched->Showed("PRESS ESC"));
  EXPECT_EQ(RecordedHits(), (Lines{"5:1", "182:1"}));
}

TEST_F(SearchDriver, ReadFaultsEndTheSearch) {
  // The disk check before the search opens, seeks and reads once: the search's own come next.
  const struct {
    platform::FileOp op;
    int nth;
    int code;
    int hitsBefore;
  } cases[] = {
      {platform::FileOp::Open, 2, platform::io::AccessDenied, 0},
      {platform::FileOp::Read, 2, platform::io::DriveNotReady, 0}, // the first half, in one read
      {platform::FileOp::Open, 3, platform::io::FileNotFound, 2},  // the second-half file
      {platform::FileOp::Read, 3, platform::io::DriveNotReady, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nth);
    platform::ClearFaults();
    platform::InjectFault(c.op, c.nth, c.code);
    Search("dentist", c.hitsBefore > 0 ? "<Enter><Esc>" : "<Enter>x");
    EXPECT_TRUE(watched->Showed("FILE READ  ERROR"));
    EXPECT_EQ(search::hits.SearchHitCount, c.hitsBefore);
  }
}

} // namespace

namespace {

// A navigation key at any wait of a search ends it and hands its move to the main loop; F1
// shows the help and the wait goes on. The current day page is never touched.
TEST_F(SearchDriver, NavigationKeysAndHelpAtEveryWait) {
  for (int day = 101; day <= 125; ++day)
    year->PutDay(day, {"meeting"});
  const struct {
    const char* name;
    const char* request;
    int exportMode;
    int printMode;
    const char* before; // keys that reach the wait
  } waits[] = {
      {"start month", "meeting", 0, 0, ""},
      {"rejected request", "meeting and", 0, 0, ""},
      {"dump directory", "meeting", 1, 0, "<Enter>"},
      {"dump refused", "meeting", 1, 0, "<Enter>relative<Enter>"},
      {"ready to print", "meeting", 0, 1, "<Enter>"},
      {"full page", "meeting", 0, 0, "<Enter>"},
      {"final wait", "zebra", 0, 0, "<Enter>"},
  };
  store::DayPage.header = "the page being edited";
  const store::DayPageData page = store::DayPage;
  for (const auto& w : waits) {
    for (const char* key : {"<PgDn>", "<CtrlPgDn>", "<F1><Esc><PgDn>"}) {
      SCOPED_TRACE(std::string(w.name) + " " + key);
      commands::nav = {};
      commands::nav.FileKind = "appointments";
      store::SetMonthLengths(year->leap());
      search::options.ExportMode = w.exportMode;
      search::options.PrintMode = w.printMode;
      Search(w.request, std::string(w.before) + key);
      EXPECT_TRUE(commands::nav.GoToCommand);
      EXPECT_EQ(commands::nav.PendingCommand, std::string(key) == "<CtrlPgDn>" ? "diary" : "+1");
      EXPECT_FALSE(console::state.JumpPending);
      EXPECT_EQ(search::options.BooleanMode, 1);
      EXPECT_EQ(store::DayPage.header, page.header);
      EXPECT_EQ(store::DayPage.entries, page.entries);
    }
  }
}

} // namespace
