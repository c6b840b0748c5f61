/*
 * Tests DayPrompt, which takes a command at the day page and sorts it into flags and fields of
 * shell::flags, commands::nav and commands::dayPrompt. Sort feeds a command through
 * nav.DayPageCommand, so no prompt is drawn; Type scripts keys for the headless backend instead.
 * Outcome flattens whatever the call left behind into one string, which each case compares. Sort
 * calls SetUp for every command, because the flags DayPrompt sets stay set and would otherwise
 * carry into the next case.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/day_prompt.h"
#include "console/menu_bar.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "test_support.h"

using testing_support::Headless;
using testing_support::Keys;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

namespace {

// What a sorted command leaves behind, in one line so a failing case prints plainly.
std::string Outcome(const std::string& word) {
  // The names are appended in a fixed order, so each expected string must list them in that same
  // order.
  const auto& f = shell::flags;
  const auto& n = commands::nav;
  std::string out;
  auto flag = [&out](bool on, const char* name) {
    if (on) out += std::string(out.empty() ? "" : " ") + name;
  };
  // A non-zero edit code comes first, as "edit" plus the code: for example, "del 3" gives "edit2".
  if (commands::dayPrompt.EditCode != 0)
    out = "edit" + std::to_string(commands::dayPrompt.EditCode);
  flag(commands::dayPrompt.CommandError, "error");
  flag(f.LeaveDayPage, "leave");
  flag(f.NoPageToLoad, "noload");
  flag(f.QuitRequested, "quit");
  flag(f.CalendarRequested, "calendar");
  flag(f.WeekViewPending, "week");
  flag(f.CommandTyped, "typed");
  flag(n.GoToCommand, "goto");
  flag(n.SearchRequested, "search");
  flag(n.SwapRequested, "swap");
  flag(n.IndexRequested, "index");
  flag(n.TopicRequested, "topic");
  flag(n.SettingsCommand, "settings");
  if (!n.PendingCommand.empty()) out += " pending=" + n.PendingCommand;
  // Marks an empty word, so an empty command reads "leave noload word=" rather than just "leave
  // noload".
  if (word.empty()) out += " word=";
  return out;
}

class DayPromptTest : public ::testing::Test {
protected:
  // The prompt runs in typed mode with book 1 current, inside the rows 16 to 25 where it draws.
  void SetUp() override {
    ResetProgramState();
    shell::startup.DataYear = 2027;
    console::state.MenuBarMode = false;
    topics::state.CurrentBook = 1;
    platform::Window(1, 16, 80, 25);
  }

  // Sorts a command handed on to the prompt (no prompt is shown).
  std::string Sort(const std::string& command) {
    // Resets state first, so each case in a loop is sorted on its own.
    SetUp();
    commands::nav.DayPageCommand = command;
    std::string word;
    commands::DayPrompt(word);
    return Outcome(word);
  }

  // Types keys at the prompt.
  std::string Type(const std::string& script, std::string& word) {
    // Type does not reset anything. A test that types twice either calls SetUp in between or
    // relies on the state the first call left, as the menu bar tests do.
    Headless(Keys(script));
    platform::Window(1, 16, 80, 25);
    commands::DayPrompt(word);
    return Outcome(word);
  }
};

TEST_F(DayPromptTest, SortsEveryKindOfCommand) {
  // Pairs of command and expected outcome. Day and month words pass on lowercased ("Wednesday"
  // becomes "wednesday"), and "file" or "files x" become "directory". "weeks", "calend" and
  // "appointmentsx" are errors, while "ch" is accepted as a replace command.
  const std::pair<const char*, const char*> cases[] = {
      // Edit commands, by their first three letters.
      {"add", "edit1"},
      {"add clip", "edit1"},
      {"del 3", "edit2"},
      {"Delete", "edit2"},
      {"mov 2 5", "edit3"},
      {"clip", "edit4"},
      {"clipboard 3", "edit4"},
      {"replace", "edit5"},
      {"change 3", "edit5"},
      {"ch", "edit5"},
      {"erase", "edit6"},
      {"highlight 2", "edit7"},
      {"hig 2", "edit7"},
      {"insert 2", "edit8"},
      {"de", "error"},
      {"ad", "error"},
      {"xyz", "error"},
      {"   ", "leave noload word="},
      // Navigation hands the command to the main loop.
      {"jan 5", "leave goto pending=jan 5"},
      {"december 24", "leave goto pending=december 24"},
      {"jan", "leave goto pending=jan"},
      {"+1", "leave goto pending=+1"},
      {"-20", "leave goto pending=-20"},
      {"today", "leave goto pending=today"},
      {"tomorrow", "leave goto pending=tomorrow"},
      {"yesterday", "leave goto pending=yesterday"},
      {"fri", "leave goto pending=fri"},
      {"Wednesday", "leave goto pending=wednesday"},
      {"su", "error"},
      {"help", "leave goto pending=help"},
      {"list", "leave goto pending=list"},
      {"lunch", "leave goto pending=lunch"},
      {"dir", "leave goto pending=dir"},
      {"file", "leave goto pending=directory"},
      {"files x", "leave goto pending=directory"},
      // Tools.
      {"settings", "leave settings pending=settings"},
      {"print settings", "leave settings pending=print settings"},
      {"reset", "leave settings pending=reset"},
      {"week", "leave week"},
      {"weeks", "error"},
      {"index", "leave index"},
      {"topic phone", "leave index topic"},
      {"cal", "calendar"},
      {"calendar", "calendar"},
      {"calend", "error"},
      {"swap", "leave swap"},
      {"SWAP", "leave swap"},
      {"quit", "leave quit"},
      {"QUIT", "leave quit"},
      {"search mary and phone", "leave noload search"},
      // Books by any beginning of their name.
      {"j", "leave typed"},
      {"jou", "leave typed"},
      {"d", "leave typed"},
      {"di", "leave typed"},
      {"a", "leave typed"},
      {"appointments", "leave typed"},
      {"appointmentsx", "error"},
  };
  for (const auto& [command, expected] : cases) {
    EXPECT_EQ(Sort(command), expected) << "command: " << command;
  }
}

TEST_F(DayPromptTest, ColourRunsTheColourScreenThenShowsTheDayAgain) {
  commands::nav.FileKind = "journal";
  std::string word;
  // "col" opens the colour screen; the keys put the journal on red, and Esc then "n" leaves
  // without writing. The prompt then leaves for the current book's name, "journal", so the day
  // page is shown again.
  EXPECT_EQ(Type("col<Enter><Right><Right><Right><Up><Up><Enter><Esc>n", word),
            "leave goto pending=journal");
  EXPECT_EQ(colours::state.ConfiguredColours[2], 4); // the journal on red
  EXPECT_FALSE(colours::state.ColourSampleActive);
}

TEST_F(DayPromptTest, IndexesIsNotAnEditCommand) {
  // "ind" matches none of the edit words, so this is an error, not an insert.
  EXPECT_EQ(Sort("indexes"), "error");
}

TEST_F(DayPromptTest, BookSwitchMakesTheBookCurrentForTheParser) {
  // A book name sets three things together: FileKind, CommandText and CurrentBook (3 for the
  // diary, 2 for the journal).
  Sort("d");
  EXPECT_EQ(commands::nav.FileKind, "diary");
  EXPECT_EQ(commands::nav.CommandText, "diary");
  EXPECT_EQ(topics::state.CurrentBook, 3);
  Sort("jo");
  EXPECT_EQ(commands::nav.FileKind, "journal");
  EXPECT_EQ(topics::state.CurrentBook, 2);
}

TEST_F(DayPromptTest, SearchWordsAndTopicTextAreKept) {
  Sort("search Mary AND phone");
  // The search words are kept lowercased: "Mary AND" becomes "mary and".
  EXPECT_EQ(search::options.SearchText, "mary and phone");
  Sort("topic phone");
  EXPECT_EQ(search::options.TopicRequestText, "topic phone");
  Sort("week");
  EXPECT_TRUE(shell::flags.WeekViewPending);
}

TEST_F(DayPromptTest, TypedCommandsAndNavigationKeysAtThePrompt) {
  std::string word;
  EXPECT_EQ(Type("Jan 5<Enter>", word), "leave goto pending=jan 5");
  EXPECT_EQ(word, "jan 5");
  SetUp();
  EXPECT_EQ(Type("<Enter>", word), "leave noload word=");
  const std::pair<const char*, const char*> keys[] = {
      {"<PgDn>", "+1"},
      {"<PgUp>", "-1"},
      {"<Home>", "-7"},
      {"<End>", "+7"},
  };
  for (const auto& [key, command] : keys) {
    SetUp();
    EXPECT_EQ(Type(key, word), std::string("leave goto pending=") + command) << key;
  }
  // Ctrl-PgDn and Ctrl-PgUp give a book's name, which switches the book.
  SetUp();
  EXPECT_EQ(Type("<CtrlPgDn>", word), "leave typed");
  EXPECT_EQ(commands::nav.FileKind, "diary");
  SetUp();
  EXPECT_EQ(Type("<CtrlPgUp>", word), "leave typed");
  EXPECT_EQ(commands::nav.FileKind, "journal");
}

TEST_F(DayPromptTest, SeventyCharacterCommandIsSortedWhole) {
  std::string word;
  // "jan 5" plus 65 x's makes 70 characters, and the pending command keeps all of them.
  const std::string longCommand = "jan 5" + std::string(65, 'x');
  EXPECT_EQ(Type(longCommand + "<Enter>", word), "leave goto pending=" + longCommand);
}

TEST_F(DayPromptTest, SearchAloneProposesTheLastRequestCutToTheField) {
  std::string word;
  // The proposal is cut to the field's 58 characters: 60 a's and "bcd" leave only 58 a's.
  search::options.LastSearchText = std::string(60, 'a') + "bcd"; // 63 characters
  EXPECT_EQ(Type("search<Enter><Enter>", word), "leave noload search");
  EXPECT_EQ(search::options.SearchText, std::string(58, 'a'));

  SetUp();
  search::options.LastSearchText = "phone";
  EXPECT_EQ(Type("search<Enter>mary<Enter>", word), "leave noload search");
  EXPECT_EQ(search::options.SearchText, "mary"); // typing replaces the proposal

  SetUp();
  search::options.LastSearchText = "phone";
  // Right moves into the proposal rather than replacing it, and the typed x lands over its second
  // letter: "phone" becomes "pxone".
  EXPECT_EQ(Type("search<Enter><Right>x<Enter>", word), "leave noload search");
  EXPECT_EQ(search::options.SearchText, "pxone"); // Right first edits it
}

TEST_F(DayPromptTest, SearchPromptShowsTheProposal) {
  std::string word;
  search::options.LastSearchText = "Phone Mary";
  Headless(Keys("search<Enter>"));
  platform::Window(1, 16, 80, 25);
  // With no keys left the prompt throws KeysExhausted, which leaves the drawn prompt on the screen
  // for the checks below.
  EXPECT_THROW(commands::DayPrompt(word), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(16), "Search for: Phone Mary");
  EXPECT_EQ(ScreenRow(17), "<F1>= help");
}

TEST_F(DayPromptTest, NavigationKeyAtSearchForLeavesForThatDay) {
  std::string word;
  // PgUp at "Search for:" acts like PgUp at the prompt: it leaves for the day before with "-1",
  // and nothing is searched.
  EXPECT_EQ(Type("search<Enter><PgUp>", word), "leave goto pending=-1 word=");
  EXPECT_TRUE(search::options.SearchText.empty());
}

TEST_F(DayPromptTest, EmptySearchRequestLeavesWithoutSearching) {
  std::string word;
  EXPECT_EQ(Type("search<Enter><Enter>", word), "leave noload word=");
}

TEST_F(DayPromptTest, MenuBarChoicesAreSortedLikeTypedCommands) {
  console::state.MenuBarMode = true;
  std::string word;
  // FILES is the first menu: "f" is File dir.
  EXPECT_EQ(Type("f", word), "leave goto pending=directory");
  SetUp();
  console::state.MenuBarMode = true;
  EXPECT_EQ(Type("<Right>a", word), "edit1"); // EDIT, Add
  SetUp();
  console::state.MenuBarMode = true;
  EXPECT_EQ(Type("<PgDn>", word), "leave goto pending=+1");
  // Esc leaves the menu for "date": the command prompt, where Esc is no menu bar.
  SetUp();
  console::state.MenuBarMode = true;
  // The first Esc drops to the typed prompt, so the date typed after it is sorted as usual.
  EXPECT_EQ(Type("<Esc>jan 5<Enter>", word), "leave goto pending=jan 5");
  SetUp();
  console::state.MenuBarMode = true;
  // A second Esc on the empty typed prompt leaves with nothing to load.
  EXPECT_EQ(Type("<Esc><Esc>", word), "leave noload word=");
}

TEST_F(DayPromptTest, MenuBarAndHighlightSwitches) {
  std::string word;
  console::state.MenuBarMode = true;
  // OPTIONS is left of FILES; "m" is Menu bar, then any key.
  EXPECT_EQ(Type("<Left>mx", word), "leave noload word=");
  EXPECT_FALSE(console::state.MenuBarMode);
  EXPECT_EQ(ScreenRow(19),
            "           Main menu system is now off  (USE ESCAPE KEY TO GET IT BACK)");

  // With the menu bar off, Esc on the empty prompt opens it; "h" is High set there.
  shell::flags = {};
  EXPECT_EQ(Type("<Esc>hx", word), "leave noload word=");
  EXPECT_FALSE(console::state.HighlightPrompts);
  EXPECT_EQ(ScreenRow(19).substr(30), " highlight prompts are now off");
  // Typing "menubar" opens the menu again, and "h" turns highlighted prompts back on.
  EXPECT_EQ(Type("menubar<Enter>hx", word), "leave noload word=");
  EXPECT_TRUE(console::state.HighlightPrompts);
}

TEST_F(DayPromptTest, KeyNoteAndInfoChangeNothing) {
  std::string word;
  console::state.MenuBarMode = true;
  EXPECT_EQ(Type("<Left>k", word), "leave noload word=");
  EXPECT_TRUE(console::state.MenuBarMode);
  EXPECT_EQ(Type("ix", word), "leave noload word="); // the status screen, then any key
}

TEST_F(DayPromptTest, MonochromePromptNamesTheBook) {
  platform::SetMonochrome(true);
  commands::nav.FileKind = "journal";
  std::string word;
  Headless(Keys(""));
  platform::Window(1, 16, 80, 25);
  EXPECT_THROW(commands::DayPrompt(word), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(16), "journal command:");
}

TEST_F(DayPromptTest, ErrorBoxWaitsForAKeyAndClearsTheArea) {
  Headless(Keys("x"));
  platform::Window(1, 16, 80, 25);
  // With a key waiting, the error box takes it and clears its rows again.
  commands::ShowCommandError();
  EXPECT_EQ(ScreenRow(17), "");
  // With no keys, the box is still waiting when KeysExhausted is thrown, so its text can be read.
  Headless();
  platform::Window(1, 16, 80, 25);
  EXPECT_THROW(commands::ShowCommandError(), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(17), "         Error in command");
  EXPECT_EQ(ScreenRow(18), "     press any key to continue");

  // Met in the middle of a paste: the box waits for the user's key, the paste stays whole.
  platform::HeadlessBackend& screen = Headless();
  // A paste of "add" and Enter, between its begin and end markers, is queued before the box
  // appears; the scripted "x" is the key that closes the box. Afterwards the queue still yields
  // "add\r", so the box took none of the pasted bytes.
  platform::PushKeyBytes(std::string{'\0', static_cast<char>(platform::scan::PasteBegin)} +
                         "add\r" + std::string{'\0', static_cast<char>(platform::scan::PasteEnd)});
  screen.Script("x");
  commands::ShowCommandError();
  EXPECT_EQ(screen.KeysLeft(), 0u);
  std::string left;
  while (!platform::KeyQueueEmpty())
    left += platform::ReadKey();
  EXPECT_EQ(left, "add\r");
}

} // namespace
