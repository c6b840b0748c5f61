// The day loop of a search: one record read per examined day, its blocks tested as the mode
// says, and every matching line listed, recorded, printed and dumped.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_reader.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "search/boolean_query.h"
#include "search/day_matcher.h"
#include "search/hit_list_rows.h"
#include "search/index_narrowing.h"
#include "search/search_listing.h"
#include "search/search_output.h"
#include "search/text_dump.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace search {
namespace {

using store::kSlotWidth;

constexpr int kLabelWidth = 8; // "jan  5: " or blanks

struct DayText {
  std::string_view record; // in the half-year's records
  DayScratch scratch;
  std::string label; // date label of the day being read
  int month = 1;
  int monthDay = 1;
};

std::string_view Record(const DayText& day) { return day.record; }

// The records of one half-year file, read in one go.
struct HalfYear {
  std::string records;
  std::int64_t count = 0;

  bool Load(const std::string& path) {
    platform::RecordFile file;
    count = 0;
    int rc = file.Open(path, false);
    if (rc == platform::io::Ok) rc = file.RecordCount(count);
    if (rc == platform::io::Ok) {
      records.resize(static_cast<std::size_t>(count) * store::kRecordSize);
      rc = file.ReadMany(records.data(), count);
    }
    file.Close();
    return rc == platform::io::Ok;
  }

  // The record of the 0-based day of the file; empty past its end.
  std::string_view Day(std::int64_t day) const {
    if (day < 0 || day >= count) return {};
    return std::string_view(records).substr(static_cast<std::size_t>(day) * store::kRecordSize,
                                            store::kRecordSize);
  }
};

void AdvanceDate() {
  if (++run.MonthDay > commands::nav.MonthLength[static_cast<std::size_t>(run.Month - 1)]) {
    run.MonthDay = 1;
    ++run.Month;
  }
}

// A key pressed while the search runs; true when it ends the search.
bool KeyEndsSearch() {
  if (!platform::KeyPressed()) return false;
  console::state.SearchRunning = true;
  const char key = console::GetKey(console::KeyModePending);
  if (console::state.JumpPending) {
    console::state.JumpPending = false;
    return true;
  }
  if (key == platform::key::Esc || key == 'E' || key == 'e') return true;
  if (key == ' ' && run.PageFull) StartNewPage();
  return false;
}

// The printer failed: its box, then no more printing. False when a jump ends the search.
bool PrinterFailed() {
  commands::nav.PendingCommand.clear();
  console::GetKey(console::KeyModePrinterFault);
  run.PrintActive = false;
  // Hits from here on are recorded for the browser: they start on a page of their own.
  if (!run.ExportActive) StartNewPage();
  return !console::state.JumpPending;
}

// One list line: the date label (or blanks) in columns 1 to 8, the entry from column 9, as the
// browser draws its pages.
void ShowHit(const DayText& day, std::string_view slot, bool labelled) {
  platform::Window(1, HitListTopRow(), 62, kHitListLastRow);
  const int height = platform::WindowHeight();
  platform::TextColor(15);
  platform::TextBackground(colours::state.BookBackground);
  int row = run.PageLines + 1;
  if (row > height) {
    // More lines than rows (printing or dumping): the list scrolls.
    platform::GotoXY(1, height);
    platform::WriteLn();
    row = height;
  }
  platform::GotoXY(1, row);
  std::string label = labelled ? day.label + ": " : std::string();
  label.resize(kLabelWidth, ' ');
  platform::Write(label);
  if (slot.starts_with('*')) {
    platform::TextColor(0);
    platform::TextBackground(7);
    platform::Write(slot.substr(1, 49));
    platform::TextColor(15);
    platform::TextBackground(colours::state.BookBackground);
  } else {
    platform::Write(slot.substr(0, 49));
  }
  UseSearchWindow();
}

void RecordHit(int dayOfYear, int block, int position) {
  HitList& h = hits;
  if (h.SearchHitCount >= kMaxSearchHits) return;
  ++h.PageFirstHit;
  ++h.SearchHitCount;
  h.SearchHits[static_cast<std::size_t>(h.SearchHitCount)] = {
      static_cast<std::int16_t>(dayOfYear),
      static_cast<std::int16_t>(block * 1000 + position * kSlotWidth + 1)};
  if (h.PageHitCount < kHitsPerPage)
    h.PageHitDays[static_cast<std::size_t>(++h.PageHitCount)] = dayOfYear;
}

// Sends the hit to the printer; false when a jump during the printer's fault box ends the
// search.
bool PrintHit(const DayText& day, std::string_view slot, bool labelled) {
  if (run.PrinterLineCount > options.PrinterLines - 8 && !NewPrintPage()) {
    return PrinterFailed();
  }
  std::string label = labelled || run.PrinterLineCount == 5 ? day.label + "  " : std::string();
  label.resize(kLabelWidth, ' ');
  if (!PrintText(label) || !PrintText(slot) || !PrintText("\r\n")) return PrinterFailed();
  run.SomethingPrinted = true;
  ++run.PrinterLineCount;
  return true;
}

// Lists one matching line; false when the search ends.
bool ListHit(const DayText& day, int dayOfYear, int block, int position, BrowseFn& browse) {
  if (run.PageLines >= kHitsPerPage && !Outputting()) run.PageFull = true;
  if (run.PageFull && !PagePause(browse)) return false;
  const std::string_view slot =
      RecordBlock(Record(day), block)
          .substr(static_cast<std::size_t>(position * kSlotWidth), kSlotWidth);
  if (run.PrintActive && !PrintHit(day, slot, run.DayLabelPending || run.PageLines == 0)) {
    return false;
  }
  // Asked only now: a printer that failed on this hit started a page of browsable hits.
  const bool labelled = run.DayLabelPending || run.PageLines == 0;
  const bool record = !Outputting();
  ShowHit(day, slot, labelled);
  if (record) RecordHit(dayOfYear, block, position);
  ++run.PageLines;
  run.Found = true;
  if (run.ExportActive && DumpOpen() && DumpLine(day.month, day.monthDay, slot) != 0) {
    DiscardDump();
    ShowFileError("WRITE");
    return false;
  }
  return true;
}

void ShowSpaceExhausted() {
  platform::TextColor(15);
  platform::TextBackground(4);
  platform::GotoXY(3, 21);
  platform::Write(std::string(50, '_'));
  platform::GotoXY(3, 22);
  platform::Write("Textfile closed         ");
  platform::GotoXY(3, 23);
  platform::Write("Due to lack of diskspace");
  platform::TextBackground(colours::state.BookBackground);
}

// Tests and lists the lines of the day; false when the search ends.
bool SearchDay(DayText& day, int dayOfYear, const MatchRule& rule, BrowseFn& browse) {
  run.DayLabelPending = true;
  return WalkDay(
      Record(day), rule, day.scratch,
      [](int) {
        if (run.ExportActive && DumpOpen() && DumpSpaceLeft() <= 0) {
          ShowSpaceExhausted();
          return false;
        }
        return true;
      },
      [&](int block, int position) {
        if (!ListHit(day, dayOfYear, block, position, browse)) return false;
        run.DayLabelPending = false;
        return true;
      });
}

} // namespace

void RunDayLoop(int startDay, std::string_view request, BrowseFn& browse) {
  const int leap = shell::startup.LeapFlag;
  HalfYear half;
  bool secondHalf = false;
  if (!half.Load(shell::startup.DataPath + store::DataFileName(2 * run.Book - 1))) {
    ShowFileError("READ ");
    return;
  }
  // The mode and "all" stay as they are for the whole search.
  const MatchRule rule{options.BooleanMode, query.QueryStatus == 3, request};
  DayText day;
  for (int d = startDay; d <= run.LastDay;) {
    if (run.PageLines > kHitsPerPage && !Outputting()) run.PageFull = true;
    // Asked once a day: a day's lines take no time worth a look at the keyboard each.
    if (KeyEndsSearch()) return;
    day.month = run.Month;
    day.monthDay = run.MonthDay;
    day.label = DateLabel(run.Month, run.MonthDay);
    platform::GotoXY(74, 12);
    platform::TextColor(colours::state.TextColour);
    platform::TextBackground(colours::state.BookBackground);
    platform::Write(day.label);
    AdvanceDate();
    if (!secondHalf && d >= run.SecondHalf) {
      secondHalf = true;
      run.DayOffset = store::FirstHalfDays(leap);
      if (!half.Load(shell::startup.DataPath + store::DataFileName(2 * run.Book))) {
        ShowFileError("READ ");
        return;
      }
    }
    day.record = half.Day(d - run.DayOffset - 1);
    if (day.record.empty()) {
      ShowFileError("READ ");
      return;
    }
    if (!SearchDay(day, d, rule, browse)) return;
    if (run.SaveBooleanMode == 0) {
      ++d;
    } else {
      NextCandidateDay(run.Book, d);
    }
  }
}

} // namespace search
