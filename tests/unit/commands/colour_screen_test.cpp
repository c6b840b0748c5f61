#include "colours/colour_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "colours/colour_palette.h"
#include "console/menu_bar.h"
#include "dialogue/startup_dialogue.h"
#include "platform/cell_look.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/menu_memory.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "test_support.h"
#include "views/day_page_display.h"

namespace {

using namespace testing_support;
using Colours = std::array<int, 6>;

class ColourScreen : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    shell::startup.DataYear = 2026;
    shell::startup.ConfiguredDataPath = "/data/2026/";
    commands::nav.FileKind = "appointments";
    Configure(colours::kFactoryColours);
  }
  static void Configure(const Colours& configured) {
    colours::state.ConfiguredColours = configured;
    colours::ApplyConfigColours();
    colours::state.BookBackground = colours::state.AppointmentsBackground;
  }
  // Runs the screen on the keys; the real writer of calnew2.cfg keeps what "Y" asks for.
  void Run(std::string_view script) {
    Headless(script);
    colours::ColourScreen(views::ShowDayPage, dialogue::WriteStartupConfig);
  }
  std::string Config() const { return FileBytes(start.path() / "calnew2.cfg"); }

  TempDir start;
  WorkingDirectory inStart{start};
};

int Background(int col, int row) { return (AttrAt(col, row) >> 4) & 7; }

struct Choice {
  const char* what;
  Colours before;
  const char* keys; // the colour bar opens on OPTIONS, each colour menu on its colour
  Colours after;
  int sampleBook; // background of the last sample drawn (its header row)
};

TEST_F(ColourScreen, EachMenuSetsItsColour) {
  const Colours factory = colours::kFactoryColours;
  const Choice choices[] = {
      {"journal red", factory, "<Right><Right><Right><Up><Up><Enter>", {0, 5, 4, 1, 14, 15}, 4},
      {"appointments blue", factory, "<Right><Down><Enter>", {1, 5, 6, 1, 14, 15}, 1},
      {"diary brown", factory, "<Right><Right><Down><Enter>", {0, 6, 6, 1, 14, 15}, 6},
      {"page blue, not l blue",
       {0, 5, 6, 0, 14, 15},
       "<Right><Right><Right><Right><Down><Enter>",
       {0, 5, 6, 1, 14, 15},
       0},
      {"prompt l blue",
       factory,
       "<Right><Right><Right><Right><Right><Up><Up><Up><Up><Enter>",
       {0, 5, 6, 1, 9, 15},
       0},
      {"data yellow", factory, "<Left><Up><Enter>", {0, 5, 6, 1, 14, 14}, 0},
      {"a hand-edited colour opens its menu on the first name",
       {3, 5, 6, 1, 14, 200},
       "<Right><Enter><Left><Left><Enter>",
       {0, 5, 6, 1, 14, 9},
       0},
      {"factory", {2, 2, 2, 2, 9, 9}, "<Up><Up><Enter>", factory, 0},
      {"recall undoes a choice", factory,
       "<Right><Right><Right><Up><Up><Enter><Left><Left><Left><Enter>", factory, 6},
      {"a navigation key chooses nothing", factory, "<Right><PgDn>", factory, 0},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.what);
    SetUp();
    Configure(c.before);
    Run(std::string(c.keys) + "<Esc>n");
    EXPECT_EQ(colours::state.ConfiguredColours, c.after);
    EXPECT_EQ(Background(1, 1), c.sampleBook);
    EXPECT_EQ(commands::nav.FileKind, "appointments"); // the caller's book comes back
    EXPECT_EQ(Config(), "");                           // "N": nothing written
  }
}

TEST_F(ColourScreen, TheSampleShowsTheColoursTried) {
  Run("<Right><Right><Right><Up><Up><Enter><Esc>n"); // journal on red
  EXPECT_EQ(ScreenRow(1).substr(0, 21), "MONDAY     January XX");
  EXPECT_EQ(ScreenRow(4).substr(0, 43), "1\xBA  This is a sample of how your data looks");
  EXPECT_EQ(AttrAt(5, 5), 15 + 16 * 0); // highlighted on a red book: on black
  EXPECT_EQ(ScreenRow(8).substr(59), "journal");
  EXPECT_EQ(ScreenRow(10).substr(62), "Sample message");
  EXPECT_EQ(ScreenRow(12).substr(62), "\"prompt\"");
  EXPECT_EQ(AttrAt(60, 13), 128 + 14 + 16 * 4); // the blinking N
  EXPECT_EQ(ScreenRow(14).substr(59), "    SAMPLE screen");
  EXPECT_EQ(ScreenRow(15), std::string(59, ' ') + "for COLOR  option"); // no note here
  // After the screen the main bar reopens on OPTIONS, its items as they were.
  EXPECT_EQ(commands::MenuMemory.CurrentMenu, 4);
  EXPECT_EQ(commands::MenuMemory.CurrentItem[1], 1);
  EXPECT_FALSE(colours::state.ColourSampleActive); // the caller's to set
}

TEST_F(ColourScreen, YesWritesTheWholeFileAndOnlyYes) {
  Run("<Right><Right><Right><Up><Up><Enter><Esc>xn"); // x is no answer: the bell, then N
  EXPECT_EQ(Config(), "");
  EXPECT_EQ(colours::state.JournalBackground, 4); // kept for the run all the same
  Run("<Esc>y");
  EXPECT_EQ(Config(), "/data/2026/\r\nc\r\n0\r\n5\r\n4\r\n1\r\n14\r\n15\r\n");
}

TEST_F(ColourScreen, AFailedWriteKeepsTheOldFile) {
  std::string message;
  PutFileBytes(start.path() / "calnew2.cfg", "old\r\nc\r\n");
  for (platform::FileOp op :
       {platform::FileOp::Create, platform::FileOp::Write, platform::FileOp::Rename}) {
    platform::ClearFaults();
    platform::InjectFault(op, 1, 150);
    auto& screen = Headless("<Up><Up><Enter><Esc>y<Enter>"); // the last key closes the message
    colours::ColourScreen(views::ShowDayPage, [&] {
      dialogue::WriteStartupConfig();
      message = ScreenText();
    });
    EXPECT_EQ(screen.KeysLeft(), 0u);
    EXPECT_EQ(Config(), "old\r\nc\r\n");
    EXPECT_NE(message.find("File write error Unable to update colors"), std::string::npos);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start.path()),
                          std::filesystem::directory_iterator()),
            1); // no temporary file left behind
}

TEST_F(ColourScreen, MonoSwitchesToBlackAndWhite) {
  Run("<Up><Enter>y");
  EXPECT_FALSE(shell::startup.ColourDisplay);
  EXPECT_TRUE(platform::Monochrome());
  const auto& c = colours::state;
  EXPECT_EQ((Colours{c.AppointmentsBackground, c.DiaryBackground, c.JournalBackground,
                     c.PageBackground, c.TextColour, c.EntryColour}),
            (Colours{0, 0, 0, 0, 7, 15}));
  EXPECT_EQ(c.HighlightBackground, 15);
  EXPECT_EQ(c.CalendarColour, 11);
  EXPECT_EQ(Config(), "/data/2026/\r\nm\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  EXPECT_EQ(AttrAt(5, 5), 0 + 16 * 7); // the sample drawn again: highlight black on white
}

TEST_F(ColourScreen, LeavingWithoutMonoLeavesTheProgramInColour) {
  shell::startup.ColourDisplay = false; // "m" in the file, on a colour terminal
  platform::SetMonochrome(true);
  colours::UseMonochromePalette(0);
  Run("<Esc>n");
  EXPECT_TRUE(shell::startup.ColourDisplay);
  EXPECT_FALSE(platform::Monochrome());
  EXPECT_EQ(colours::state.PageBackground, 1);
  EXPECT_EQ(colours::state.TextColour, 14);
}

TEST_F(ColourScreen, ATerminalWithoutColoursSaysSoAndStaysBlackAndWhite) {
  platform::SetMonochromeAdapter(true);
  platform::SetMonochrome(true);
  colours::UseMonochromePalette(0);
  Run("<Esc>y");
  EXPECT_EQ(ScreenRow(15).substr(0, 59),
            "This terminal has no colours: sample in black and white    ");
  EXPECT_TRUE(platform::Monochrome());
  EXPECT_EQ(colours::state.TextColour, 7); // the run goes on as it started
  EXPECT_EQ(Config().substr(0, 16), "/data/2026/\r\nc\r\n");

  Run("<Enter>y"); // the bar opens on " mono     " here
  EXPECT_FALSE(shell::startup.ColourDisplay);
  EXPECT_EQ(Config().substr(0, 16), "/data/2026/\r\nm\r\n");
}

// Without colours the sample's highlighted entry must still stand out from the ordinary one,
// whatever background is being tried for the book: a monochrome screen shows every background
// but black as inverse, and so the highlight too (the two told apart by bold alone), unless
// the highlight is drawn otherwise. One of them inverse, the other not.
TEST_F(ColourScreen, WithoutColoursTheHighlightedSampleStandsOut) {
  for (int background = 0; background <= 6; ++background) {
    SCOPED_TRACE(background);
    SetUp();
    platform::SetMonochromeAdapter(true);
    platform::SetMonochrome(true);
    Colours tried = colours::kFactoryColours;
    tried[0] = background;
    Configure(tried);
    Run("<Esc>n");
    const auto look = [](int col, int row) {
      return platform::LookOf(static_cast<std::uint8_t>(AttrAt(col, row)),
                              platform::ColourDepth::None, true, true);
    };
    ASSERT_EQ(ScreenRow(5).substr(4, 12), "This is a sa");
    EXPECT_NE(look(5, 5).reverse, look(5, 4).reverse);
  }
}

} // namespace
