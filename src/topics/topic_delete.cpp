/*
 * Lets the user pick a topic of the current book to delete. The whole screen is saved, and the
 * topics are listed by number in columns of 13 inside a window from row 3. A two-character answer
 * is then read. The screen is restored before the answer is judged. A valid number is left in
 * utility.TopicToDelete with IndexPrepared set, for the utility's commit question; anything else,
 * the exit number included, changes nothing.
 */
#include "topics/topic_delete.h"

#include <algorithm>
#include <string>

#include "console/line_editor.h"
#include "console/screen_context.h"
#include "console/text_routines.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/index_utility_state.h"
#include "state/topic_state.h"
#include "topics/utility_screen.h"

namespace topics {
namespace {

constexpr int kListTop = 7; // screen rows 7 to 19
constexpr int kPerColumn = 13;
constexpr int kColumnWidth = 20;
constexpr std::size_t kShownName = 13;
constexpr int kDeleteTop = 3; // the screen's part from row 3 down

// Position is 0-based and coordinates are window-relative: position 14 lands at column 21, window
// row 6, which is screen row 8, the second row of the list.
void ListAt(int position, const std::string& text) {
  platform::GotoXY(1 + (position / kPerColumn) * kColumnWidth,
                   kListTop + position % kPerColumn - kDeleteTop + 1);
  platform::Write(text);
}

// A number from 1 to count, or 0 for anything else.
int TopicNumber(const std::string& answer, int count) {
  if (answer.empty() || answer.size() > 2 ||
      !std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const int n = std::stoi(answer);
  // The offered exit number, count + 1, gives 0 like any other out-of-range answer; "05" gives 5.
  return n >= 1 && n <= count ? n : 0;
}

} // namespace

void ChooseTopicToDelete() {
  const BookIndex& index = state.Books[static_cast<std::size_t>(CurrentBook() - 1)];
  const console::ScreenSave saved = console::SaveWholeScreen();
  platform::Window(1, kDeleteTop, platform::kScreenCols, platform::kScreenRows);
  platform::ClrScr();
  platform::WriteLn("Topic to Delete");
  platform::WriteLn();

  for (int t = 1; t <= index.TopicCount; ++t) {
    // Names are cut to 13 characters to fit a 20-column slot, and their blanks show as solid
    // blocks (219).
    std::string name = index.IndexTopic[static_cast<std::size_t>(t)].substr(0, kShownName);
    std::replace(name.begin(), name.end(), ' ', static_cast<char>(219));
    ListAt(t - 1, std::to_string(t) + "  " + name);
  }
  // The way out follows the last topic in its column.
  const int last = std::max(index.TopicCount - 1, 0);
  // The exit line goes one row below the last topic: with 13 topics it lands at window row 18
  // (screen row 20), and with none it lands at window row 6.
  platform::GotoXY(1 + (last / kPerColumn) * kColumnWidth,
                   kListTop + last % kPerColumn + 1 - kDeleteTop + 1);
  platform::Write(std::to_string(index.TopicCount + 1) + "  exit no change");

  // Window row 20 is screen row 22, below the longest possible column.
  platform::GotoXY(1, 22 - kDeleteTop + 1);
  platform::Write("Topic Number to Delete:");
  std::string answer;
  console::PromptLine(answer, 2, console::state.InsertMode);
  console::TrimBlanks(answer);

  console::RestoreWholeScreen(saved);
  ClearArea();
  WriteHeading();

  const int n = TopicNumber(answer, index.TopicCount);
  if (n != 0) {
    utility.TopicToDelete = n;
    utility.IndexPrepared = true;
  }
}

} // namespace topics
