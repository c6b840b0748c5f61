// The program's screens as a terminal with more than sixteen colours draws them: every letter
// of the journal's screens, with the colours a user starts with, reads at 4.5:1 or better.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "end_catcher.h"
#include "help/hot_key_screens.h"
#include "platform/cell_look.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/vga_palette.h"
#include "program_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/shell_state.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Keeps every frame handed to the terminal, with its attributes.
class FrameRecorder : public platform::HeadlessBackend {
public:
  void Present(const platform::ScreenImage& cells, int col, int row, bool visible) override {
    HeadlessBackend::Present(cells, col, row, visible);
    frames.push_back(cells);
  }
  std::vector<platform::ScreenImage> frames;
};

// The frame's text, row after row.
std::string TextOf(const platform::ScreenImage& frame) {
  std::string text;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    text += static_cast<char>(frame[i].ch);
    if ((i + 1) % platform::kScreenCols == 0) text += '\n';
  }
  return text;
}

bool Showed(const std::vector<platform::ScreenImage>& frames, const char* text) {
  for (const platform::ScreenImage& frame : frames)
    if (TextOf(frame).find(text) != std::string::npos) return true;
  return false;
}

bool Blank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

class ScreenColours : public ::testing::Test {
protected:
  testing_support::ConfigHome configHome; // first, so it outlives what the test starts
  void SetUp() override {
    ResetProgramState();
    platform::SetClock(platform::DateTime{2027, 3, 15, 1, 9, 0, 0, 0});
    WriteWholeYear(year.str(), 2027);
    PutFileBytes(year.str() + "calindex.dat", "");
    PutFileBytes(year.str() + "jorindex.dat", "");
    PutFileBytes(year.str() + "newindex.dat", "");
    // The colours every new user starts with: the journal on brown.
    PutFileBytes("calnew2.cfg", year.str() + "\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
    shell::StartUp(false);
    help::InstallHotKeyScreens();
    PutDayEntries(year, 2, 74, {"met the new neighbours", "*paid the plumber"});
  }
  void TearDown() override {
    platform::SetClock(std::nullopt);
    shell::flags.CleanExit = true;
  }
  // Runs the program on the keys until it ends; the frames the terminal was given.
  std::vector<platform::ScreenImage> Run(std::string_view keys) {
    auto recorder = std::make_unique<FrameRecorder>();
    FrameRecorder& terminal = *recorder;
    platform::SetBackend(std::move(recorder));
    terminal.Script(Keys(keys));
    try {
      shell::MainLoop();
    } catch (const ProgramEnded&) {
    }
    return terminal.frames;
  }

  TempDir start, year;
  WorkingDirectory inStart{start};
  EndCatcher ending;
};

struct Unreadable {
  int col = 0, row = 0, attr = 0;
  double contrast = 0;
};

// The least readable letter of a frame, as depth draws it.
Unreadable LeastReadable(const platform::ScreenImage& frame, platform::ColourDepth depth) {
  Unreadable worst{0, 0, 0, 100.0};
  for (int i = 0; i < platform::kScreenCols * platform::kScreenRows; ++i) {
    const platform::Cell cell = frame[static_cast<std::size_t>(i)];
    if (Blank(cell.ch)) continue;
    const platform::CellLook look = platform::LookOf(cell.attr, depth, false, true);
    const auto rgb = [depth](int colour) {
      return depth == platform::ColourDepth::Palette256 ? platform::PaletteColour(colour)
                                                        : platform::RgbOf(colour);
    };
    const double contrast = platform::Contrast(rgb(look.fg), rgb(look.bg));
    if (contrast < worst.contrast)
      worst = {i % platform::kScreenCols + 1, i / platform::kScreenCols + 1, cell.attr, contrast};
  }
  return worst;
}

// Every frame's least readable letter, on 256 colours and on 24-bit ones.
void ExpectReadable(const std::vector<platform::ScreenImage>& frames) {
  for (const auto depth : {platform::ColourDepth::Palette256, platform::ColourDepth::TrueColour}) {
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const Unreadable worst = LeastReadable(frames[f], depth);
      EXPECT_GE(worst.contrast, platform::kReadableContrast)
          << "depth " << static_cast<int>(depth) << ", frame " << f << ": column " << worst.col
          << ", row " << worst.row << ", attribute " << worst.attr << "\n"
          << TextOf(frames[f]);
    }
  }
}

TEST_F(ScreenColours, TheJournalAndItsScreensReadWithTheStartingColours) {
  // To the journal with its entries, the insert indicator on, every menu of the bar, the
  // status screen and the help, a search's hit list, then quit.
  const std::vector<platform::ScreenImage> frames =
      Run("<CtrlPgUp><Ins><Right><Right><Right><Right><F10>x<F1>x"
          "<Esc>search<Enter>plumber<Enter><Enter><Esc><Esc>quit<Enter>");
  for (const char* shown : {"paid the plumber", "press any key to exit", "Search Now Over"})
    ASSERT_TRUE(Showed(frames, shown)) << shown;
  ExpectReadable(frames);
}

// The same on each book's page and the tools a user opens from a page: the week, the clipboard,
// the topic index, the search settings, the colour settings, the command summary.
TEST_F(ScreenColours, EveryBookAndToolReadsWithTheStartingColours) {
  const std::vector<platform::ScreenImage> frames =
      Run("<Esc>diary<Enter><Esc>journal<Enter><Esc>week<Enter><PgDn>"
          "<Esc>clip<Enter><Esc><Esc>index<Enter><Esc><Esc>settings<Enter><Esc>"
          "<Esc>color<Enter><Esc>n<Esc>help<Enter>x<Esc>quit<Enter>");
  for (const char* shown : {"Paste current clipboard line", "re-indexes 2027 journal index",
                            "Boolean SEARCH", "Sample message", "week at glance"})
    ASSERT_TRUE(Showed(frames, shown)) << shown;
  ExpectReadable(frames);
}

} // namespace
