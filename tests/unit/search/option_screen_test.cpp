/*
 * Tests drive the search option screens headlessly with scripted keys, then check both the values
 * left in search::options and what the screen shows. The settings screen is read back through the
 * "X" marks in its checkbox column, and the printer page-length screen through its prompts, error
 * line and attributes. When a script runs out of keys, OptionScreen throws KeysExhausted, which is
 * how a test stops a screen that is still asking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "program_state.h"
#include "search/option_screen.h"
#include "state/console_state.h"
#include "state/search_state.h"
#include "test_support.h"

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

namespace {

// The four option values compared as one, so a single expectation covers every group.
struct Options {
  int boolean, exportMode, print, lines;
  bool operator==(const Options&) const = default;
};

Options Current() {
  const auto& o = search::options;
  return {o.BooleanMode, o.ExportMode, o.PrintMode, static_cast<int>(o.PrinterLines)};
}

// The "X" of each option group, read from the screen: the row of the checked box in the group.
Options MarksOnScreen() {
  // Gives the offset of the one row in the group that has "X" in column 27, -1 when there is none,
  // and 99 when there are several, so a doubled mark never compares equal.
  auto checked = [](int firstRow, int rows) {
    int found = -1;
    for (int i = 0; i < rows; ++i)
      if (platform::ReadText(27, firstRow + i, 1) == "X") found = found == -1 ? i : 99;
    return found;
  };
  // The boolean, export and print groups start at rows 9, 12 and 15 with 3, 3 and 2 rows. The
  // printer line count has no mark, so it is copied from the options.
  return {checked(9, 3), checked(12, 3), checked(15, 2), search::options.PrinterLines};
}

class OptionScreens : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }

  void Run(const std::string& command, const std::string& keys) {
    Headless(keys);
    search::OptionScreen(command);
  }
};

// After a reset, boolean mode is 1, export and print are 0, and the printer page length is 66
// lines.
TEST_F(OptionScreens, StartValues) { EXPECT_EQ(Current(), (Options{1, 0, 0, 66})); }

TEST_F(OptionScreens, SettingsScreenDrawsItsItemsAndMarksTheCurrentValues) {
  search::options.ExportMode = 2;
  Run("set", "<Esc>");
  EXPECT_EQ(platform::ReadText(20, 7, 28), "OPTION SETTINGS FOR A SEARCH");
  EXPECT_EQ(platform::ReadText(30, 9, 28), " No         Boolean OFF     ");
  EXPECT_EQ(platform::ReadText(30, 17, 26), " Exit      to program     ");
  EXPECT_EQ(ScreenRow(20).substr(19), "For Printing,   or File export (to \"caldump.txt\")");
  EXPECT_EQ(platform::ReadText(26, 16, 3), "[ ]");
  EXPECT_EQ(platform::ReadText(26, 17, 3), "   ");
  // Export mode 2 must be marked on the third row of its group, row 14.
  EXPECT_EQ(MarksOnScreen(), (Options{1, 2, 0, 66}));
  EXPECT_EQ(Current(), (Options{1, 2, 0, 66}));
}

TEST_F(OptionScreens, SettingsKeysChangeTheValues) {
  struct Case {
    std::string keys;
    Options after;
  };
  const std::vector<Case> cases = {
      {"f<Esc>", {2, 0, 0, 66}},                       // a letter chooses its item at once
      {"F<Esc>", {2, 0, 0, 66}},                       // in either case
      {"ne", {0, 0, 0, 66}},                           // "e" is the Exit item's letter
      {"<Enter><Esc>", {2, 0, 0, 66}},                 // the bar starts on item 3
      {"<Down><Down>x<Esc>", {1, 1, 0, 66}},           // "x" takes the bar
      {"<Down><Down><Down> E", {1, 2, 0, 66}},         // and so does Space
      {"spd<Esc>", {1, 2, 1, 66}},                     // one choice per group stays
      {"<Up><Up><Up><Up><Enter><Esc>", {0, 0, 0, 66}}, // the bar stops at item 1
      {"q7<F3>i<Esc>", {1, 0, 0, 66}},                 // other keys change nothing
  };
  for (const Case& c : cases) {
    // Default-constructed options equal the start values, as the case of ignored keys shows, so
    // every case starts from {1, 0, 0, 66}.
    search::options = {};
    // The command is given in capitals here and in lower case elsewhere, so the match must not
    // depend on case.
    Run("SET", c.keys);
    EXPECT_EQ(Current(), c.after) << c.keys;
    EXPECT_EQ(MarksOnScreen(), c.after) << c.keys;
  }
}

TEST_F(OptionScreens, PrinterPageLengthTakesSevenTo255OrKeepsTheValue) {
  struct Case {
    std::string command;
    std::string keys;
    int lines;
  };
  const std::vector<Case> cases = {
      {"set print", "<Enter>x", 66},
      {"SET PRINT", "255<Enter>x", 255},
      {"printset", "7<Enter>x", 7},
      {"set print", "  <Enter>x", 66},
      {"set print", "6<Enter>256<Enter>-7<Enter>abc<Enter>1 2<Enter> 40<Enter>x", 40},
  };
  for (const Case& c : cases) {
    search::options = {};
    Run(c.command, c.keys);
    EXPECT_EQ(search::options.PrinterLines, c.lines) << c.keys;
    // Setting the page length leaves boolean mode at its start value.
    EXPECT_EQ(Current().boolean, 1);
  }
}

TEST_F(OptionScreens, PrinterPageLengthAsksAgainAfterARefusedAnswer) {
  // "0" is refused as well, being below 7. After each refusal the screen asks again, and with no
  // keys left it throws before PrinterLines changes.
  for (const std::string answer : {"6", "256", "-7", "abc", "0"}) {
    ResetProgramState();
    Headless(answer + "<Enter>");
    EXPECT_THROW(search::OptionScreen("set print"), platform::KeysExhausted);
    EXPECT_EQ(platform::ReadText(10, 8, 34), "MUST BE A NUMBER BETWEEN 7 AND 255") << answer;
    // 0x4F is bright white on red in the PC text attribute.
    EXPECT_EQ(AttrAt(10, 8), 0x4F);
    EXPECT_EQ(search::options.PrinterLines, 66);
  }
}

TEST_F(OptionScreens, PrinterPageLengthShowsTheRememberedValueAndTheResult) {
  search::options.PrinterLines = 40;
  Headless("99<Enter>");
  EXPECT_THROW(search::OptionScreen("set print"), platform::KeysExhausted);
  // The prompt offers the remembered 40 as the Enter default rather than the start value.
  EXPECT_EQ(platform::ReadText(10, 11, 21), "    (<ENTER>  =   40)");
  EXPECT_EQ(platform::ReadText(10, 16, 28), "PRINTER LINES NOW SET TO: 99");
  EXPECT_EQ(platform::ReadText(10, 17, 31), "===Press any key to continue===");
  // 0x80 is the blink bit of the text attribute on the continue prompt.
  EXPECT_EQ(AttrAt(10, 17) & 0x80, 0x80);
}

} // namespace
