// The edit commands run through the command cycle, as a user gives them: each case is the page
// before, the keys typed, the page after and the record that must then be on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/day_prompt.h"
#include "console/menu_bar.h"
#include "daypage/command_cycle.h"
#include "daypage/entry_editing.h"
#include "dialogue/day_page_dialogue.h"
#include "dialogue/disk_check.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/day_page_io.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "views/day_page_display.h"

using testing_support::AttrAt;
using testing_support::FileBytes;
using testing_support::Headless;
using testing_support::Keys;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;
using testing_support::TempDir;

namespace {

using Entries = std::vector<std::string>;

constexpr int kDay = 5; // January 5, record 5 of calendy.dat
// Every record built here carries this header, so RecordOnDisk can be compared byte for byte with
// Record(after).
const std::string kHeader = store::FitWidth("Tuesday     January 5 (appoint)", 80);

std::string Slot(const std::string& text) { return store::FitWidth(text, 50); }

// Entry i goes to slot i + 1 and slot 0 stays empty, matching the 1-based entries of the store.
std::string Record(const Entries& list) {
  std::array<std::string, 13> entries;
  for (std::size_t i = 0; i < list.size(); ++i)
    entries[i + 1] = Slot(list[i]);
  return store::EncodeRecord(kHeader, static_cast<int>(list.size()), entries);
}

class EntryEditing : public ::testing::Test {
protected:
  // Each case loop calls SetUp again to reset the program state; the menu bar is off by default so
  // that commands are typed, and cases that need the menu bar turn it on afterwards.
  void SetUp() override {
    ResetProgramState();
    shell::startup.DataPath = dir_.str();
    shell::startup.DataYear = 2027;
    console::state.MenuBarMode = false;
    commands::nav.FileNumber = 1;
    commands::nav.TargetDay = kDay;
    dialogue::PrepareDiskCheckFile();
  }

  // A year file whose record 5 holds the page; January 1 carries the year.
  void WriteYear(const Entries& page) {
    // The file is truncated and rewritten on every Run, so no record from an earlier case carries
    // over.
    std::ofstream out(dir_.str() + "calendy.dat", std::ios::binary | std::ios::trunc);
    const std::array<std::string, 13> none;
    // Records 1 to 181 are written: record 1 with the General List header that carries the year,
    // record kDay with the page, and every other record with a plain header and no entries.
    for (int record = 1; record <= 181; ++record) {
      if (record == 1) {
        out << store::EncodeRecord(store::FitWidth(" 2027 General List  (appoint)", 80), 0, none);
      } else if (record == kDay) {
        out << Record(page);
      } else {
        out << store::EncodeRecord(store::FitWidth("a day", 80), 0, none);
      }
    }
  }

  std::string RecordOnDisk() {
    const std::string all = FileBytes(dir_.str() + "calendy.dat");
    // Record 5 starts at byte 4 * kRecordSize and is kRecordSize bytes long.
    return all.substr((kDay - 1) * store::kRecordSize, store::kRecordSize);
  }

  // The year file gets an old time stamp, so any later write shows.
  void BackdateYear() {
    std::filesystem::last_write_time(dir_.path() / "calendy.dat",
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::hours(1));
  }
  // The file was set back an hour after loading, so a stamp within the last 30 minutes can only
  // come from a write during the command cycles.
  bool YearWritten() {
    return std::filesystem::file_time_type::clock::now() -
               std::filesystem::last_write_time(dir_.path() / "calendy.dat") <
           std::chrono::minutes(30);
  }

  Entries PageEntries() {
    Entries list;
    for (int i = 1; i <= store::DayPage.count; ++i) {
      list.push_back(store::DayPage.entries[i]);
    }
    return list;
  }

  // Loads the page and gives the commands of the script, one command cycle each, until the
  // keys are used up or the page is left.
  void Run(const Entries& before, const std::string& script) {
    WriteYear(before);
    auto& backend = Headless(Keys(script));
    // Loading comes before BackdateYear, so reading the page never counts as a write.
    dialogue::LoadDayPage();
    BackdateYear();
    shell::flags.LeaveDayPage = false;
    while (backend.KeysLeft() > 0 && !shell::flags.LeaveDayPage)
      daypage::DayCommandCycle();
  }

  TempDir dir_;
};

struct EditCase {
  const char* name;
  bool menuBar;
  Entries before;
  std::string keys;
  Entries after;
};

Entries Padded(const Entries& list) {
  Entries out;
  for (const auto& text : list)
    out.push_back(Slot(text));
  return out;
}

TEST_F(EntryEditing, EditCommandsChangeThePageAndTheRecord) {
  const Entries abc = {"a", "b", "c"};
  const Entries nine = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  Entries ten = nine;
  ten.push_back("ten");
  // The key after a typed entry answers the highlight question, and after add another entry is
  // asked for until Enter on an empty line or a tenth entry. Insert puts the entry before the
  // given number, and a number it cannot use is asked for again. At the replace prompt Esc clears
  // the old text first. After delete or erase, y confirms and the next key answers whether to keep
  // the entry or page in the clipboard. "move a b" moves entry a before position b, so moving 3
  // before 4, or 1 before 2, leaves the order unchanged.
  const EditCase cases[] = {
      {"add, highlighted", false, {}, "add<Enter>phone mary<Enter>y<Enter>", {"*phone mary"}},
      {"add two", false, {"a"}, "add<Enter>one<Enter>ntwo<Enter>n<Enter>", {"a", "one", "two"}},
      {"add stops at ten", false, nine, "add<Enter>ten<Enter>n", ten},
      {"add blanks only", false, abc, "add<Enter>   <Enter>", abc},
      {"add -1 is escaped", false, {}, "add<Enter>-1<Enter>n<Enter>", {":-1"}},
      {"add 50 characters",
       false,
       {},
       "add<Enter>" + std::string(60, 'x') + "<Enter>y<Enter>",
       {"*" + std::string(49, 'x')}},
      {"insert 2", false, abc, "insert 2<Enter>x<Enter>n", {"a", "x", "b", "c"}},
      {"insert asks", false, abc, "insert<Enter>3<Enter>x<Enter>n", {"a", "b", "x", "c"}},
      {"insert re-asks bad numbers",
       false,
       abc,
       "ins<Enter>0<Enter>-1<Enter>q<Enter>4<Enter>1<Enter>x<Enter>n",
       {"x", "a", "b", "c"}},
      {"insert -1 asks", false, abc, "insert -1<Enter>1<Enter>x<Enter>n", {"x", "a", "b", "c"}},
      {"insert empty number", false, abc, "insert<Enter><Enter>", abc},
      {"insert on empty page adds", false, {}, "insert 3<Enter>x<Enter>n<Enter>", {"x"}},
      {"replace drops highlight",
       false,
       {"*a", "b"},
       "replace 1<Enter><Esc>new<Enter>n",
       {"new", "b"}},
      {"replace edits in place", false, {"abc"}, "rep 1<Enter><Right>X<Enter>y", {"*aXc"}},
      {"replace 5 of 3 asks",
       false,
       abc,
       "replace 5<Enter>2<Enter><Esc>z<Enter>n",
       {"a", "z", "c"}},
      {"change drops its number",
       false,
       abc,
       "change 3<Enter>1<Enter><Esc>z<Enter>n",
       {"z", "b", "c"}},
      {"replace Esc Esc", false, abc, "replace 2<Enter><Esc><Esc>", abc},
      {"replace with only blanks", false, abc, "replace 2<Enter><Esc>   <Enter>", abc},
      {"delete 2", false, abc, "delete 2<Enter>yn", {"a", "c"}},
      {"delete not confirmed", false, abc, "delete 2<Enter>xn", abc},
      {"delete 9 asks", false, abc, "delete 9<Enter>3<Enter>yn", {"a", "b"}},
      {"delete -1 asks", false, abc, "del -1<Enter>1<Enter>yn", {"b", "c"}},
      {"delete huge asks", false, abc, "del 99999999999<Enter><Enter>", abc},
      {"delete 0 at the prompt", false, abc, "del<Enter>0<Enter>", abc},
      {"delete last", false, {"a"}, "del 1<Enter>yn", {}},
      {"move 1 to the end", false, abc, "move 1 4<Enter>", {"b", "c", "a"}},
      {"move 3 to the front", false, abc, "move 3 1<Enter>", {"c", "a", "b"}},
      {"move 3 4 stays", false, abc, "move 3 4<Enter>", abc},
      {"move 2 2 stays", false, abc, "move 2 2<Enter>", abc},
      {"move 1 2 stays", false, abc, "move 1 2<Enter>", abc},
      {"move 2 -5 asks target", false, abc, "move 2 -5<Enter>1<Enter>", {"b", "a", "c"}},
      {"move -1 2 asks both", false, abc, "move -1 2<Enter>3<Enter>1<Enter>", {"c", "a", "b"}},
      {"move asks, re-asks",
       false,
       abc,
       "move<Enter>9<Enter>2<Enter>5<Enter>4<Enter>",
       {"a", "c", "b"}},
      {"move cancelled", false, abc, "move<Enter>2<Enter><Enter>", abc},
      {"highlight 2", false, abc, "highlight 2<Enter>", {"a", "*b", "c"}},
      {"highlight twice", false, abc, "hig 1<Enter>hig 1<Enter>", {"*a", "b", "c"}},
      {"highlight keeps 49",
       false,
       {std::string(50, 'q')},
       "hig 1<Enter>",
       {"*" + std::string(49, 'q')}},
      {"erase yes", false, abc, "erase<Enter>yn", {}},
      {"erase no", false, abc, "erase<Enter>n", abc},
      {"erase Esc", false, abc, "erase<Enter><Esc>", abc},
      // With the menu bar, numbers are chosen beside the page.
      {"menu delete 3", true, abc, "<Right>d<Down><Down><Down><Enter>yn", {"a", "b"}},
      {"menu delete, 0 ignored", true, abc, "<Right>d0<Enter>yn", {"b", "c"}},
      {"menu delete, digit", true, abc, "<Right>d2<Enter>yn", {"a", "c"}},
      {"menu delete, space", true, abc, "<Right>d ", abc},
      {"menu del -1 uses the arrow", true, abc, "<Esc>del -1<Enter><Down><Enter>yn", {"a", "c"}},
      {"menu move to end", true, abc, "<Right>m<Down><Enter><Down><Down><Enter>", {"a", "c", "b"}},
      {"menu move, Up at 1",
       true,
       abc,
       "<Right>m<Down><Down><Enter><Up><Up><Up><Up><Enter>",
       {"c", "a", "b"}},
      {"menu insert", true, abc, "<Right>i<Down><Enter>x<Enter>n", {"a", "x", "b", "c"}},
      {"menu replace", true, abc, "<Right>r3<Enter><Esc>z<Enter>n", {"a", "b", "z"}},
      {"menu highlight", true, abc, "<Right>h<Down><Enter>", {"a", "*b", "c"}},
  };
  for (const auto& c : cases) {
    SetUp();
    // The menu bar is set after SetUp, since SetUp turns it off.
    console::state.MenuBarMode = c.menuBar;
    Run(c.before, c.keys);
    EXPECT_EQ(PageEntries(), Padded(c.after)) << c.name;
    EXPECT_EQ(RecordOnDisk(), Record(c.after)) << c.name;
    EXPECT_EQ(YearWritten(), c.after != c.before) << c.name; // an unchanged page stays unwritten
  }
}

// The second y after delete keeps the deleted entry as the clip line, without its highlight mark:
// "*b" becomes "b". An n leaves "old".
TEST_F(EntryEditing, DeleteCanKeepTheEntryInTheClipboard) {
  clip::state.ClipLine = Slot("old");
  Run({"a", "*b"}, "delete 2<Enter>yy");
  EXPECT_EQ(clip::state.ClipLine, Slot("b"));
  EXPECT_EQ(PageEntries(), Padded({"a"}));

  clip::state.ClipLine = Slot("old");
  Run({"a", "*b"}, "delete 2<Enter>yn");
  EXPECT_EQ(clip::state.ClipLine, Slot("old"));
}

// "clip" in the command line puts the whole 50-character clip line on the page. Typed at the add
// prompt, in any letter case, it comes through the entry field cut to 49 characters and padded. A
// blank clip line adds and replaces nothing, and NoPageToLoad stays set because nothing was saved.
TEST_F(EntryEditing, ClipWordTakesTheClipboardLine) {
  const std::string line = std::string(45, 'c') + "LINE!";
  clip::state.ClipLine = line;
  Run({}, "add clip<Enter>n");
  EXPECT_EQ(PageEntries(), Entries{line}); // the whole line, once

  Run({}, "add<Enter>CLIP<Enter>n<Enter>");
  EXPECT_EQ(PageEntries(), Entries{line.substr(0, 49) + " "});

  Run({"a"}, "replace 1<Enter><Esc>clip<Enter>n");
  EXPECT_EQ(PageEntries(), Entries{line});

  clip::state.ClipLine = std::string(50, ' ');
  Run({"a"}, "add clip<Enter>");
  EXPECT_EQ(PageEntries(), Padded({"a"}));
  EXPECT_TRUE(shell::flags.NoPageToLoad); // nothing was saved
  Run({"a"}, "replace 1<Enter><Esc>clip<Enter>");
  EXPECT_EQ(PageEntries(), Padded({"a"}));
}

// After erase, n leaves the page clipboard as it was, while y replaces it with the erased page:
// count 2, with "b" in slot 2.
TEST_F(EntryEditing, EraseCanKeepThePageInTheClipboard) {
  clip::state.PageClipCount = 1;
  clip::state.PageClip[1] = Slot("kept");
  Run({"a", "b"}, "erase<Enter>yn");
  EXPECT_EQ(clip::state.PageClipCount, 1);
  EXPECT_EQ(clip::state.PageClip[1], Slot("kept"));

  Run({"a", "b"}, "erase<Enter>yy");
  EXPECT_EQ(clip::state.PageClipCount, 2);
  EXPECT_EQ(clip::state.PageClip[2], Slot("b"));
  EXPECT_TRUE(PageEntries().empty());
}

// With HighlightPrompts off, neither add nor replace asks the highlight question, so the script
// has no answer keys; replacing the marked "*a" with "z" drops the mark.
TEST_F(EntryEditing, HighlightPromptsOff) {
  console::state.HighlightPrompts = false;
  Run({"*a"}, "add<Enter>b<Enter><Enter>replace 1<Enter><Esc>z<Enter>");
  EXPECT_EQ(PageEntries(), Padded({"z", "b"}));
}

// SetUp is not called between these runs, so ListAlert is cleared by hand before each one. Add and
// insert are refused on a full page, and every other command here is refused on an empty one.
TEST_F(EntryEditing, RefusedCommandsShowTheListState) {
  const Entries ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (const char* command : {"add<Enter>", "insert 1<Enter>"}) {
    shell::flags.ListAlert = false;
    Run(ten, command);
    EXPECT_TRUE(shell::flags.ListAlert) << command;
    EXPECT_EQ(PageEntries().size(), 10u);
  }
  for (const char* command :
       {"delete<Enter>", "move<Enter>", "replace<Enter>", "erase<Enter>", "highlight<Enter>"}) {
    shell::flags.ListAlert = false;
    Run({}, command);
    EXPECT_TRUE(shell::flags.ListAlert) << command;
  }
  // The next turn paints the state in white on red.
  Headless();
  EXPECT_THROW(daypage::DayCommandCycle(), platform::KeysExhausted);
  EXPECT_EQ(platform::ReadText(20, 7, 10), "List Empty");
  EXPECT_EQ(AttrAt(20, 7), 0x4F);
}

// Each navigation key is pressed at the prompt that the command opens, or at its second prompt; it
// ends the command, leaves the page unchanged and becomes the pending command.
TEST_F(EntryEditing, NavigationKeysEndACommand) {
  const std::pair<const char*, const char*> cases[] = {
      {"add<Enter><PgDn>", "+1"},
      {"insert<Enter><PgUp>", "-1"},
      {"insert 1<Enter><Home>", "-7"},
      {"replace<Enter><End>", "+7"},
      {"replace 1<Enter><CtrlPgDn>", "diary"},
      {"delete<Enter><CtrlPgUp>", "journal"},
      {"move<Enter><PgDn>", "+1"},
      {"move 1<Enter><PgDn>", "+1"},
      {"highlight<Enter><PgDn>", "+1"},
  };
  for (const auto& [keys, command] : cases) {
    SetUp();
    Run({"a", "b"}, keys);
    EXPECT_TRUE(shell::flags.LeaveDayPage) << keys;
    EXPECT_TRUE(commands::nav.GoToCommand) << keys;
    EXPECT_EQ(commands::nav.PendingCommand, command) << keys;
    EXPECT_EQ(PageEntries(), Padded({"a", "b"})) << keys;
  }
  // Entries added before the key are kept and saved.
  Run({}, "add<Enter>one<Enter>n<PgDn>");
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
  EXPECT_EQ(RecordOnDisk(), Record({"one"}));
  EXPECT_TRUE(shell::flags.EntriesChanged == false); // noted for the index on leaving
}

// PgDn inside the delete selector cancels the delete before anything is removed, so the record on
// disk still holds both entries.
TEST_F(EntryEditing, SelectorNavigationKeysCancelAndLeave) {
  console::state.MenuBarMode = true;
  Run({"a", "b"}, "<Right>d<PgDn>");
  EXPECT_TRUE(shell::flags.LeaveDayPage);
  EXPECT_TRUE(commands::nav.GoToCommand);
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
  EXPECT_EQ(RecordOnDisk(), Record({"a", "b"}));
}

TEST_F(EntryEditing, AddedEntryIsPaintedAtOnce) {
  WriteYear({"a"});
  dialogue::LoadDayPage();
  // The keys are set after loading and the single cycle is left waiting after y, so the screen
  // shows the page as painted straight after the add: entry 2 on row 5 in the highlight
  // background.
  Headless(Keys("add<Enter>phone mary<Enter>y"));
  EXPECT_THROW(daypage::DayCommandCycle(), platform::KeysExhausted);
  EXPECT_EQ(platform::ReadText(1, 5, 15), "2\xBA  phone mary ");
  EXPECT_EQ(AttrAt(5, 5) >> 4, colours::state.HighlightBackground);
}

TEST_F(EntryEditing, MoveToBeforeCarriesTheEntryAsABar) {
  WriteYear({"a", "b", "c"});
  dialogue::LoadDayPage();
  Headless(Keys("<Down>"));
  views::ShowDayPage(store::DayPage.count, store::DayPage.entries, store::DayPage.header);
  // moveSource marks entry 2 as the one being carried; the window is the one the selector would
  // get from the command cycle.
  store::DayPage.moveSource = 2;
  platform::Window(1, 3, 80, 25);
  int selected = 0;
  std::string key;
  EXPECT_THROW(daypage::ItemSelector("   Move To Before  ", 8, 3, 4, selected, key),
               platform::KeysExhausted);
  // Entry 2's row is back as painted; the bar with entry 2's text stands on entry 3's row.
  EXPECT_EQ(platform::ReadText(1, 5, 6), "2\xBA  b ");
  EXPECT_EQ(platform::ReadText(1, 6, 6), "    b ");
  // The bar runs in attribute 0x70 from column 1 to at least column 58, with its '<' marker at
  // column 54 on the bar's row only.
  EXPECT_EQ(AttrAt(1, 6), 0x70);
  EXPECT_EQ(AttrAt(58, 6), 0x70);
  EXPECT_EQ(platform::ReadCell(54, 6).ch, '<');
  EXPECT_EQ(platform::ReadCell(54, 5).ch, ' ');
  EXPECT_EQ(ScreenRow(20).substr(19), "select arrow up/dn");
  EXPECT_EQ(ScreenRow(21).substr(19), "   Move To Before");
}

// Asked for a number with three entries, 7 is rejected with a message naming 3 as the limit, on
// red background 4 in row 17.
TEST_F(EntryEditing, RangeMessageNamesTheLimit) {
  WriteYear({"a", "b", "c"});
  dialogue::LoadDayPage();
  Headless(Keys("highlight<Enter>7<Enter>"));
  EXPECT_THROW(daypage::DayCommandCycle(), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(17), "must be number from 1 to 3");
  EXPECT_EQ(AttrAt(1, 17) >> 4, 4);
}

// A negative number on the delete command line goes straight to the number prompt on row 18, with
// row 17 left empty.
TEST_F(EntryEditing, NegativeDeleteNumberAsksWithoutTheRangeMessage) {
  WriteYear({"a", "b", "c"});
  dialogue::LoadDayPage();
  Headless(Keys("del -1<Enter>"));
  EXPECT_THROW(daypage::DayCommandCycle(), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(17), "");
  EXPECT_EQ(ScreenRow(18), "# to delete:");
}

TEST_F(EntryEditing, ErrorBoxThenAskAgain) {
  // The unknown command shows an error box, "x" dismisses it, and the next command still runs:
  // deleting the only entry writes a record with count 0.
  Run({"a"}, "bogus<Enter>xdel 1<Enter>yn");
  EXPECT_EQ(PageEntries(), Entries{});
  EXPECT_EQ(RecordOnDisk(), Record({}));
}

} // namespace
