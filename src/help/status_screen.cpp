/*
 * Draws a framed status panel in a window of its own, showing the data year and book, the active
 * search options, the clip line, the data path and the index topics of the current book. It then
 * redraws the clock and date about once a minute until a key arrives. It consumes that key and
 * restores the window that was active before. The helpers only read shared state (search options,
 * navigation, topics, startup settings) and write nothing but the screen.
 */
#include "help/status_screen.h"

#include <algorithm>
#include <string>

#include "console/key_reader.h"
#include "console/text_routines.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"

namespace help {
namespace {

using platform::GotoXY;
using platform::Write;

// Topics fill a column of 13 rows before the next column begins 17 columns to the right.
constexpr int kTopicsPerColumn = 13;
// Each topic is cut to its first 13 characters, which leaves room between columns.
constexpr int kTopicShown = 13;
constexpr int kFrameInside = 64; // columns 2 to 65

// Draws the frame in white: top and bottom rows of kFrameInside characters between corners, and
// sides at columns 1 and 66 on rows 2 to 19.
void DrawFrame() {
  const std::string line(kFrameInside, '\xCD');
  GotoXY(1, 1);
  Write('\xC9');
  Write(line);
  Write('\xBB');
  for (int row = 2; row <= 19; ++row) {
    GotoXY(1, row);
    Write('\xBA');
    GotoXY(66, row);
    Write('\xBA');
  }
  GotoXY(1, 20);
  Write('\xC8');
  Write(line);
  Write('\xBC');
}

// Joins a phrase for each option that is on. For example, BooleanMode 2, PrintMode 1 and
// PrinterLines 60 give "BOOLEAN FUZZY,  PRINTING (60)  ".
std::string SearchOptionsText() {
  const search::SearchOptions& o = search::options;
  std::string text;
  if (o.BooleanMode == 1) text += "BOOLEAN LINE,  ";
  if (o.BooleanMode == 2) text += "BOOLEAN FUZZY,  ";
  if (o.PrintMode == 1) text += "PRINTING (" + std::to_string(o.PrinterLines) + ")  ";
  if (o.ExportMode == 1) text += "TEXT DUMP SINGLE SPACED";
  if (o.ExportMode == 2) text += "TEXT DUMP DOUBLE SPACED";
  // The "no options on" text shows only when all three modes are 0. Other values of a mode add
  // nothing.
  if (o.BooleanMode == 0 && o.PrintMode == 0 && o.ExportMode == 0) text += " no options on";
  return text;
}

const topics::BookIndex& CurrentBookIndex() {
  const std::string& book = commands::nav.FileKind;
  // "appointments" picks Books[0], "diary" picks Books[2], and any other FileKind picks Books[1].
  return topics::state.Books[book == "appointments" ? 0 : book == "diary" ? 2 : 1];
}

void DrawTopics(int firstRow) {
  const topics::BookIndex& index = CurrentBookIndex();
  if (index.TopicCount <= 0) {
    GotoXY(10, firstRow);
    Write("No Topics currently");
    return;
  }
  // A TopicCount larger than kMaxTopics is capped, so the loop never reads past the topic table.
  // Topics are numbered from 1.
  const int count = std::min(index.TopicCount, topics::kMaxTopics);
  for (int t = 1; t <= count; ++t) {
    std::string shown = index.IndexTopic[t].substr(0, kTopicShown);
    // Blanks drawn as blocks, so that blanks inside and after a topic can be seen.
    std::replace(shown.begin(), shown.end(), ' ', '\xDB');
    // Topic t goes to column group (t-1)/13 and row (t-1)%13. For example, topic 14 lands at
    // column 2+17=19 on firstRow, and topic 13 at column 2 on firstRow+12.
    GotoXY(2 + (t - 1) / kTopicsPerColumn * 17, firstRow + (t - 1) % kTopicsPerColumn);
    Write(shown);
  }
}

// A data path too long for the frame keeps its end, the part that tells directories apart.
std::string FittedPath(const std::string& path, int room) {
  // Example: room 54 and a 70-character path give "..." plus the last 51 characters, 54 in all.
  if (static_cast<int>(path.size()) <= room) return path;
  return "..." + path.substr(path.size() - (room - 3));
}

void DrawClockAndDate() {
  std::string clock = console::FormatClock();
  // Padded or cut to nine columns, so a shorter time fully covers the longer text drawn before it.
  clock.resize(9, ' ');
  GotoXY(45, 2);
  platform::WriteLn(clock);
  GotoXY(58, 2);
  platform::WriteLn(commands::nav.TodayText);
}

} // namespace

void StatusScreen() {
  // Saved so that the window in use before the screen opened is restored after the key is read.
  const platform::WindowRect saved = platform::CurrentWindow();
  const colours::ColourState& colour = colours::state;
  const std::string year = std::to_string(shell::startup.DataYear);
  const std::string& book = commands::nav.FileKind;

  // Coordinates below are relative to this window, which starts at screen column 4, row 4.
  platform::Window(4, 4, 71, platform::kScreenRows);
  platform::TextBackground(colour.BookBackground);
  platform::ClrScr();
  platform::TextColor(15);
  DrawFrame();

  platform::TextColor(colour.TextColour);
  GotoXY(2, 2);
  // The trailing blanks cover what a longer book name may have left in those columns.
  Write(year + " " + book + "       ");
  GotoXY(2, 3);
  Write("SEARCH:" + SearchOptionsText());

  platform::TextColor(15);
  GotoXY(2, 4);
  const std::string& clipLine = clip::state.ClipLine;
  // A clip line that IsBlank reports as blank shows "[empty]". Any other clip line is cut to 58
  // characters so it stays inside the frame.
  Write("Clip: " + (console::IsBlank(clipLine) ? std::string(" [empty]") : clipLine.substr(0, 58)));
  GotoXY(2, 5);
  Write("Datapath: " +
        FittedPath(platform::Cp437OfUtf8(shell::startup.DataPath), kFrameInside - 10));
  GotoXY(5, 6);
  Write("----Current Index topics for " + year + " " + book + "-----");
  DrawTopics(7);
  // The settings notice goes on row 20, over the bottom frame line, and is cut to the frame's
  // width.
  if (!shell::startup.SettingsNotice.empty()) {
    GotoXY(2, 20);
    Write(platform::Cp437OfUtf8(shell::startup.SettingsNotice).substr(0, kFrameInside));
  }

  platform::TextColor(11);
  GotoXY(2, 21);
  Write("   press");
  platform::TextColor(colour.TextColour);
  Write(" any key to exit   ");
  // Parks the cursor at the window's top-left corner.
  GotoXY(1, 1);

  // The clock runs until a key comes; the wait sleeps until the minute changes.
  while (!platform::KeyPressed()) {
    DrawClockAndDate();
    const platform::DateTime now = platform::Now();
    // Sleeps to the next minute boundary. At 42.50 seconds it waits (60-42)*1000 - 500 = 17500 ms,
    // and never less than 10 ms. A key ends the wait early and the loop test then sees it.
    platform::WaitForKey(std::max((60 - now.second) * 1000 - now.hundredths * 10, 10));
  }
  // Consumes the key that closed the screen, so it does not reach the caller as a command.
  platform::ReadWholeKey();
  platform::Window(saved.x1, saved.y1, saved.x2, saved.y2);
}

} // namespace help
