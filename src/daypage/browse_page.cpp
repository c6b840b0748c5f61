// The browse copy of a hit's day, and the search terms marked on it once it is shown.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/text_routines.h"
#include "daypage/hit_browser.h"
#include "dialogue/program_end.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "state/browse_state.h"
#include "state/navigation_state.h"
#include "state/query_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace daypage {
namespace {

// The browse layout shows entry i on screen row i + 6, its text from column 5 to column 53.
constexpr int kFirstEntryRow = 6;
constexpr int kTextCol = 5;
constexpr int kLastTextCol = 53;
// PaintAttr changes the colours over the found term and leaves its characters as they are.
constexpr std::uint8_t kMarkAttr = 0x70; // black on light grey

// Clears the screen, records the unreadable path as the end reason and ends the program; it never
// returns.
[[noreturn]] void CannotContinue(const std::string& path) {
  platform::ClrScr();
  platform::WriteLn("CAN'T CONTINUE");
  shell::flags.EndReason = "CAN'T CONTINUE: cannot read " + path + "\n";
  dialogue::EndProgram(0);
}

// Paints the first place of term in the entry shown on row; a highlighted entry is shown
// without its "*", one column further left.
void MarkTerm(std::string_view term, const std::string& entry, int row) {
  if (term.empty()) return;
  // A highlighted entry carries a leading "*" that the page does not show, so a term starting with
  // "*" is not marked in it.
  const bool highlighted = !entry.empty() && entry.front() == '*';
  if (highlighted && term.front() == '*') return;
  // Only the first place is found; the entry is lower-cased, and the term is compared as given.
  const std::size_t found = console::LowerCopy(entry).find(term);
  if (found == std::string::npos) return;
  // For example, "dentist" at index 6 of "*Call dentist" gives columns 6 + 5 - 1 = 10 to 16.
  // Anything outside columns 5 to 53 is cut off.
  const int first = static_cast<int>(found) + kTextCol - (highlighted ? 1 : 0);
  const int last = first + static_cast<int>(term.size()) - 1;
  const int from = std::max(first, kTextCol);
  const int to = std::min(last, kLastTextCol);
  if (from <= to) platform::PaintAttr(from, row, to - from + 1, kMarkAttr);
}

} // namespace

void LoadBrowsePage(int dayOfYear) {
  const int leap = shell::startup.LeapFlag;
  const store::DayLocation where =
      store::LocateDay(store::BookNumber(commands::nav.FileKind), dayOfYear, leap);
  const std::string path = shell::startup.DataPath + store::DataFileName(where.fileNumber);
  // The path is built first so the failure message can name it. With leap 1, day 366 passes.
  if (dayOfYear < 1 || dayOfYear > 365 + leap) CannotContinue(path);

  platform::RecordFile file;
  if (file.Open(path, false) != platform::io::Ok) CannotContinue(path);
  // Record numbers are 1-based, hence the seek to record - 1; the buffer holds exactly one record
  // for Read.
  std::string record(store::kRecordSize, ' ');
  if (file.Seek(where.record - 1) != platform::io::Ok ||
      file.Read(record.data()) != platform::io::Ok) {
    file.Close();
    CannotContinue(path);
  }
  file.Close();

  BrowsePageData& page = BrowsePage;
  // Besides the decoded header and entries, the two raw blocks that follow the header are kept
  // exactly as they stand in the record.
  store::DecodeRecord(record, page.header, page.count, page.entries);
  page.blocks[0] = record.substr(store::kHeaderWidth, store::kBlockWidth);
  page.blocks[1] = record.substr(store::kHeaderWidth + store::kBlockWidth, store::kBlockWidth);
}

void MarkSearchTerms() {
  const search::SearchOptions& options = search::options;
  std::string request = options.SearchText;
  console::TrimLower(request);
  // In BooleanMode 1 the request "all" leaves no terms to mark.
  if (options.BooleanMode == 1 && request == "all") return;

  const BrowsePageData& page = BrowsePage;
  // count is held to 0..kMaxEntries before it indexes entries, which are read from index 1.
  const int count = std::clamp(page.count, 0, store::kMaxEntries);
  auto markEverywhere = [&](std::string_view term) {
    for (int i = 1; i <= count; ++i)
      MarkTerm(term, page.entries[static_cast<std::size_t>(i)], kFirstEntryRow + i);
  };
  if (options.BooleanMode == 1 || options.BooleanMode == 2) {
    const search::QueryState& q = search::query;
    // Boolean terms sit in TermTable by letter from 'a'. Marking starts at 'b' and stops at
    // LastTermLetter or 'z', whichever comes first.
    for (char letter = 'b'; letter <= q.LastTermLetter && letter <= 'z'; ++letter)
      markEverywhere(q.TermTable[static_cast<std::size_t>(letter - 'a')]);
  } else if (options.BooleanMode == 0) {
    // Mode 0 marks the whole search text as one term, lower-cased the same way as the entry; any
    // other mode marks nothing.
    markEverywhere(console::LowerCopy(options.SearchText));
  }
}

} // namespace daypage
