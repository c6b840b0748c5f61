/*
 * Builds and shows the notice that a loaded book index holds more than is used: topics past the
 * 50th (counted in TopicsBeyond) and names whose whole line was kept in LongName. IndexCutLines
 * turns a BookIndex into screen lines without touching the screen. TellIndexCut picks the book's
 * index and path, calls it, and writes the lines from row 8 before waiting for a key. CutToldFor
 * holds, per book, the path last told, so each file is shown at most once per run.
 */
#include "topics/index_cut_notice.h"

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"

namespace topics {

namespace {

constexpr int kFirstRow = 8;
constexpr int kNamesShown = 8;
constexpr std::size_t kLineWidth = 79; // a full line would wrap at the window's edge
// Indexed by book - 1, so book must be 1 to 3.
const char* const kBookNames[3] = {"appointments", "journal", "diary"};

std::string Fitted(const std::string& text) {
  if (text.size() <= kLineWidth) return text;
  // A 100-character path becomes "..." plus its last 76 characters, 79 in all.
  return "..." + text.substr(text.size() - (kLineWidth - 3)); // the end tells files apart
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::vector<std::string> IndexCutLines(const BookIndex& index, const std::string& bookName,
                                       const std::string& shownPath) {
  std::vector<int> longNames;
  for (int t = 1; t <= index.TopicCount; ++t) {
    if (!index.LongName[static_cast<std::size_t>(t)].empty()) longNames.push_back(t);
  }
  if (index.TopicsBeyond == 0 && longNames.empty()) return {};

  std::vector<std::string> lines;
  lines.push_back("THE " + bookName + " INDEX HOLDS MORE THAN KAL USES:");
  lines.push_back(Fitted(shownPath));
  if (index.TopicsBeyond > 0) {
    lines.push_back("  " + Counted(index.TopicsBeyond, "topic", "topics") +
                    " after the 50th not used (50 topics maximum)");
  }
  if (!longNames.empty()) {
    lines.push_back("  " + Counted(static_cast<int>(longNames.size()), "name", "names") +
                    " longer than 50 characters; the first 50 are used:");
    // At most 8 names are listed: with 11 long names, 8 appear and the line after them adds "and 3
    // more".
    for (std::size_t i = 0; i < longNames.size() && i < kNamesShown; ++i) {
      lines.push_back("    " + index.IndexTopic[static_cast<std::size_t>(longNames[i])] + "...");
    }
    if (longNames.size() > kNamesShown) {
      lines.push_back("    and " + std::to_string(longNames.size() - kNamesShown) + " more");
    }
  }
  lines.push_back("The file keeps them all as they are.");
  return lines;
}

void TellIndexCut(int book) {
  const BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  const std::string path = shell::startup.DataPath + store::IndexFileName(book);
  // A reference into the state, so setting it below records the path for later calls.
  std::string& told = state.CutToldFor[static_cast<std::size_t>(book - 1)];
  const std::vector<std::string> lines =
      IndexCutLines(index, kBookNames[book - 1], platform::Cp437OfUtf8(path));
  // Checked after the lines are built, so a file with nothing cut never records its path; the path
  // is stored before writing, so the notice is not repeated for this file.
  if (lines.empty() || told == path) return;
  told = path;
  int row = kFirstRow;
  for (const std::string& line : lines) {
    platform::GotoXY(1, row++);
    platform::Write(line);
  }
  platform::GotoXY(1, row + 1);
  platform::Write("Press any key to continue");
  platform::ReadWholeKey();
}

} // namespace topics
