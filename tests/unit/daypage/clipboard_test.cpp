// The clipboard as the user reaches it from the day page: "clip" typed at the command prompt,
// each case the page before, the keys, the page after, and the record then on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "daypage/command_cycle.h"
#include "dialogue/day_page_dialogue.h"
#include "help/hot_key_screens.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/clip_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using testing_support::Headless;
using testing_support::Keys;
using testing_support::RecordOf;
using testing_support::ScreenRow;
using testing_support::TempDir;

namespace {

using Entries = std::vector<std::string>;

// kDay is both the day and the record number: Run writes the page at byte (kDay - 1) *
// kRecordSize, so day 5 starts at 4 * kRecordSize, and RecordOf reads the same record back.
constexpr int kDay = 5;
// Every record built here carries this one header, so a record read from disk can be compared byte
// for byte with Record(after).
const std::string kHeader = store::FitWidth("Tuesday     January 5 (appoint)", 80);

// Entries and the clip line are held at width 50, so every expected value goes through Slot before
// it is compared.
std::string Slot(const std::string& text) { return store::FitWidth(text, 50); }

// Index 0 stays an empty string and entry i goes to slot i + 1, matching the 1-based
// DayPage.entries that Page reads; {"a", "*b"} fills slots 1 and 2 and leaves slots 0 and 3 to 12
// empty.
std::array<std::string, 13> Slots(const Entries& list) {
  std::array<std::string, 13> slots;
  for (std::size_t i = 0; i < list.size(); ++i)
    slots[i + 1] = Slot(list[i]);
  return slots;
}

// The count given to EncodeRecord is the list length, so an empty list encodes count 0 with every
// slot empty.
std::string Record(const Entries& list) {
  return store::EncodeRecord(kHeader, static_cast<int>(list.size()), Slots(list));
}

class Clipboard : public ::testing::Test {
protected:
  // Each case loop calls SetUp again, so every case starts from reset program state; the menu bar
  // is off so that "clip" is typed at the command prompt, and file 1, day kDay is the page that
  // LoadDayPage reads.
  void SetUp() override {
    testing_support::ResetProgramState();
    help::InstallHotKeyScreens();
    testing_support::UseYearDirectory(dir_);
    console::state.MenuBarMode = false;
    commands::nav.FileNumber = 1;
    commands::nav.TargetDay = kDay;
  }

  // The name is joined straight onto dir_.str(), so that string must already end in a path
  // separator.
  std::string YearFile() const { return dir_.str() + "calendy.dat"; }

  // Puts the page into record 5, loads it and runs command cycles until the keys are used up
  // or the page is left. True when the record was written.
  bool Run(const Entries& before, const std::string& script) {
    {
      // Opening with in | out neither creates nor truncates the file, so only the bytes of record
      // kDay are replaced and the rest of the year file stays as the fixture left it.
      std::fstream file(YearFile(), std::ios::in | std::ios::out | std::ios::binary);
      file.seekp((kDay - 1) * store::kRecordSize);
      file << Record(before);
    }
    // The script becomes the key queue for the whole run; the backend is kept for KeysLeft and for
    // the bell count.
    auto& backend = Headless(Keys(script));
    dialogue::LoadDayPage();
    // The time stamp is set back one hour after loading, so the load itself cannot count as a
    // write; the comparison at the end is true only if a command cycle wrote the file.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(YearFile(), now - std::chrono::hours(1));
    // A previous case may have left the page, so both flags are cleared before the cycles start.
    shell::flags.LeaveDayPage = false;
    waiting_ = false;
    try {
      // One DayCommandCycle handles one command, and a command may read several keys; the loop
      // stops when the queue is empty or a command leaves the page.
      while (backend.KeysLeft() > 0 && !shell::flags.LeaveDayPage)
        daypage::DayCommandCycle();
    } catch (const platform::KeysExhausted&) {
      waiting_ = true;
    }
    // The count comes from this run's backend, so a later Run reports only its own bells.
    bells_ = backend.bells;
    return std::filesystem::last_write_time(YearFile()) > now - std::chrono::minutes(30);
  }

  // Reads entries 1 to DayPage.count, skipping the unused slot 0, in the padded form the store
  // holds.
  Entries Page() const {
    Entries list;
    for (int i = 1; i <= store::DayPage.count; ++i)
      list.push_back(store::DayPage.entries[static_cast<std::size_t>(i)]);
    return list;
  }

  TempDir dir_;
  int bells_ = 0;
  bool waiting_ = false; // the keys ran out while the program waited for one
};

// Turns the expected plain texts into the 50-wide form held in memory.
Entries Padded(const Entries& list) {
  Entries out;
  for (const auto& text : list)
    out.push_back(Slot(text));
  return out;
}

struct ClipCase {
  const char* name;
  Entries before;
  std::string keys;
  Entries after;
  std::string clipLine; // expected afterwards, before padding
};

// The clip line starts as "old" in every case, so a case that keeps it can be told apart from one
// that sets it; written must be true exactly when the page changed.
TEST_F(Clipboard, CommandsChangeThePageTheClipLineAndTheRecord) {
  const Entries abc = {"a", "*b", "c"};
  const Entries ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  // "clip n" on an entry copies it at once without its highlight mark; a number past the page asks
  // for text instead. At the change prompt a number counts as an entry only while it is within the
  // page, so c3 on two entries stores "3". Numbers that are not positive or too large open the
  // menu as a plain "clip" would. Paste onto ten entries is refused, and Enter on the first menu
  // item pastes.
  const ClipCase cases[] = {
      {"clip 1 copies at once", abc, "clip 1<Enter>", abc, "a"},
      {"clip 2 drops the highlight", abc, "clip 2<Enter>", abc, "b"},
      {"clip 5 of 3 asks", abc, "clip 5<Enter>typed<Enter>", abc, "typed"},
      {"clip 11 asks", abc, "clip 11<Enter>eleven<Enter>", abc, "eleven"},
      {"change, number of an entry", abc, "clip<Enter>c3<Enter>", abc, "c"},
      {"change, number past the page", {"a", "b"}, "clip<Enter>c3<Enter>", {"a", "b"}, "3"},
      {"change, 12 is text", abc, "clip<Enter>c12<Enter>", abc, "12"},
      {"change, highlight mark dropped", abc, "clip<Enter>c*star<Enter>", abc, "star"},
      {"change, empty keeps the old", abc, "clip<Enter>c   <Enter>", abc, "old"},
      {"change, 60 typed keeps 49",
       {},
       "clip<Enter>c" + std::string(60, 'x') + "<Enter>",
       {},
       std::string(49, 'x')},
      {"paste appends", abc, "clip<Enter>p", {"a", "*b", "c", "old"}, "old"},
      {"paste on ten refused", ten, "clip<Enter>p", ten, "old"},
      {"clip 0 opens the menu", abc, "clip 0<Enter>p", {"a", "*b", "c", "old"}, "old"},
      {"clip -1 opens the menu", abc, "clip -1<Enter>p", {"a", "*b", "c", "old"}, "old"},
      {"clip 65539 opens the menu", abc, "clip 65539<Enter>p", {"a", "*b", "c", "old"}, "old"},
      {"exit", abc, "clip<Enter>e", abc, "old"},
      {"Esc is exit", abc, "clip<Enter><Esc>", abc, "old"},
      {"Enter on the first item pastes", {}, "clip<Enter><Enter>", {"old"}, "old"},
  };
  // SetUp runs again here because TEST_F calls it only once for the whole table.
  for (const auto& c : cases) {
    SetUp();
    clip::state.ClipLine = Slot("old");
    const bool written = Run(c.before, c.keys);
    EXPECT_EQ(Page(), Padded(c.after)) << c.name;
    EXPECT_EQ(RecordOf(YearFile(), kDay), Record(c.after)) << c.name;
    EXPECT_EQ(written, c.after != c.before) << c.name;
    EXPECT_EQ(clip::state.ClipLine, Slot(c.clipLine)) << c.name;
    // The clipboard menu flag must be down after every case, whichever way the menu was left.
    EXPECT_FALSE(console::state.ClipboardMenuActive) << c.name;
  }
}

// SetUp is not called between these runs, so each clip line is set just before its run; paste sets
// EntriesChanged, while a paste onto ten entries is refused and raises ListAlert.
TEST_F(Clipboard, PasteMarksThePageForTheIndexAndFullPageShowsTheAlert) {
  clip::state.ClipLine = Slot("x");
  Run({"a"}, "clip<Enter>p");
  EXPECT_TRUE(shell::flags.EntriesChanged);
  EXPECT_FALSE(shell::flags.ListAlert);

  clip::state.ClipLine = std::string(50, ' ');
  EXPECT_FALSE(Run({"a"}, "clip<Enter>p")); // an empty clip line adds nothing

  clip::state.ClipLine = Slot("x");
  Run({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "clip<Enter>p");
  EXPECT_TRUE(shell::flags.ListAlert);
}

struct PageCase {
  const char* name;
  Entries before;
  std::string keys;
  Entries after;
};

// Both the page store ("a") and the file store ("i") replace the whole page: without asking when
// the page is empty, and after y or Y otherwise. N, Esc and Enter keep the page, other keys are
// ignored until an answer comes, and a full page of ten entries is replaced like any other.
TEST_F(Clipboard, AddPageAndImportReplaceThePageAfterAYes) {
  const Entries stored = {"one", "*two"};
  const Entries ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (const bool fromFile : {false, true}) {
    const std::string item = fromFile ? "i" : "a";
    const PageCase cases[] = {
        {"onto an empty page, no question", {}, "clip<Enter>" + item, stored},
        {"yes", {"x"}, "clip<Enter>" + item + "y", stored},
        {"upper-case yes", {"x"}, "clip<Enter>" + item + "Y", stored},
        {"no", {"x"}, "clip<Enter>" + item + "n", {"x"}},
        {"Esc", {"x"}, "clip<Enter>" + item + "<Esc>", {"x"}},
        {"Enter", {"x"}, "clip<Enter>" + item + "<Enter>", {"x"}},
        {"other keys wait", {"x"}, "clip<Enter>" + item + "q7<Down>y", stored},
        {"onto ten entries", ten, "clip<Enter>" + item + "y", stored},
    };
    for (const auto& c : cases) {
      SetUp();
      // store refers to whichever clipboard array the chosen item reads, so the same checks cover
      // both.
      auto& store = fromFile ? clip::state.FileClip : clip::state.PageClip;
      store = Slots(stored);
      (fromFile ? clip::state.FileClipCount : clip::state.PageClipCount) = 2;
      const bool written = Run(c.before, c.keys);
      EXPECT_EQ(Page(), Padded(c.after)) << item << ": " << c.name;
      EXPECT_EQ(RecordOf(YearFile(), kDay), Record(c.after)) << item << ": " << c.name;
      EXPECT_EQ(written, c.after != c.before) << item << ": " << c.name;
      // Replacing the page copies from the store and leaves it unchanged, so it can be added again
      // to another day.
      EXPECT_EQ(store, Slots(stored)) << "the clipboard keeps its page";
    }
    // An empty store changes nothing and asks nothing.
    SetUp();
    // This relies on SetUp leaving both stores empty; with nothing to add, the page is neither
    // changed nor written.
    EXPECT_FALSE(Run({"x"}, "clip<Enter>" + item));
    EXPECT_EQ(Page(), Padded({"x"}));
  }
}

// "g" copies the page into the page clipboard without changing the day's record, so Run returns
// false, and sounds one bell.
TEST_F(Clipboard, GetPageThenAddItToAnotherDay) {
  EXPECT_FALSE(Run({"a", "*b"}, "clip<Enter>g"));
  EXPECT_EQ(clip::state.PageClipCount, 2);
  EXPECT_EQ(clip::state.PageClip[2], Slot("*b"));
  EXPECT_EQ(bells_, 1);

  // An empty page leaves the page clipboard as it was, and sounds nothing.
  Run({}, "clip<Enter>g");
  EXPECT_EQ(clip::state.PageClipCount, 2);
  EXPECT_EQ(bells_, 0);

  // The page clipboard filled by "g" survives later runs, and "a" puts it on an empty page without
  // a question and writes the record.
  EXPECT_TRUE(Run({}, "clip<Enter>a"));
  EXPECT_EQ(Page(), Padded({"a", "*b"}));
  EXPECT_EQ(RecordOf(YearFile(), kDay), Record({"a", "*b"}));
}

TEST_F(Clipboard, NavigationKeysLeaveForTheNextDay) {
  // Each navigation key is pressed at a different point: in the menu, at the text prompt that a
  // number past the page opens, and at the change prompt. The key leaves the day page and is
  // turned into the pending command shown.
  const std::pair<const char*, const char*> cases[] = {
      {"clip<Enter><PgDn>", "+1"},
      {"clip<Enter><CtrlPgDn>", "diary"},
      {"clip 9<Enter><PgUp>", "-1"},
      {"clip<Enter>c<End>", "+7"},
  };
  for (const auto& [keys, command] : cases) {
    SetUp();
    clip::state.ClipLine = Slot("old");
    // Leaving by a navigation key writes nothing and keeps the old clip line, whichever prompt was
    // open.
    EXPECT_FALSE(Run({"a"}, keys)) << keys;
    EXPECT_TRUE(shell::flags.LeaveDayPage) << keys;
    EXPECT_TRUE(commands::nav.GoToCommand) << keys;
    EXPECT_EQ(commands::nav.PendingCommand, command) << keys;
    EXPECT_EQ(clip::state.ClipLine, Slot("old")) << keys;
    EXPECT_FALSE(console::state.ClipboardMenuActive) << keys;
  }
}

// The page shows the clip line at its right; a new one shows as soon as the page comes back.
TEST_F(Clipboard, TheDayPageShowsTheNewClipLine) {
  // Entry 2 copied by number, and text typed at the change prompt, must both appear at once on the
  // repainted page.
  const std::pair<const char*, const char*> cases[] = {
      {"clip 2<Enter>", "second entry"},
      {"clip<Enter>cnew text<Enter>", "new text"},
  };
  for (const auto& [keys, shown] : cases) {
    SetUp();
    clip::state.ClipLine = Slot("old");
    // The menu left at once: the page comes back from its copy, with the old line. The last
    // key is read at the prompt of the page shown after the change.
    Run({"first", "second entry"}, std::string("clip<Enter><Esc>") + keys + "x");
    // waiting_ shows that the final "x" was read and the program then asked for another key, so
    // the screen is the one drawn after the change.
    ASSERT_TRUE(waiting_) << keys;
    // Index 55 of the row string is screen column 56, where the first half of the clip line
    // starts.
    EXPECT_EQ(ScreenRow(9).substr(55), shown) << keys;
  }
}

TEST_F(Clipboard, NewClipPromptShowsItsFieldAndHint) {
  // The run stops with the program waiting at the change prompt, so the prompt rows and the colour
  // can be read from the screen.
  Run({"a"}, "clip<Enter>c");
  ASSERT_TRUE(waiting_);
  EXPECT_EQ(ScreenRow(17), "new clip:");
  EXPECT_EQ(ScreenRow(18), "(you can give an entry number here)");
  // The attribute byte keeps the background in its high four bits, so shifting right by 4 yields
  // the background colour at column 11 of row 17.
  EXPECT_EQ(testing_support::AttrAt(11, 17) >> 4, 3); // black book: the calendar colour
  EXPECT_TRUE(console::state.ClipboardMenuActive);    // F1 is the clipboard's help meanwhile

  Run({}, "clip<Enter>c");
  EXPECT_EQ(ScreenRow(18), ""); // no entries, no hint
}

} // namespace
