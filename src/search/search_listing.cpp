// The list area of a running search: new pages and the pause when a page is full.
#include "search/search_listing.h"

#include <string>

#include "console/key_reader.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "search/hit_list_rows.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/hit_list_state.h"
#include "state/search_run_state.h"

namespace search {

// When printing or dumping, PagePause reads the key itself instead of handing it to the browser.
bool Outputting() { return run.PrintActive || run.ExportActive; }

std::string DateLabel(int month, int monthDay) {
  static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  // (month - 1) % 12 maps month 1 to "jan" and 12 to "dec"; for example month 6, day 5 gives "jun
  // 5".
  std::string label = kMonths[(month - 1) % 12];
  // A one-digit day gets two blanks, so "jun  5" and "jun 15" are both six characters wide.
  label += monthDay < 10 ? "  " : " ";
  label += std::to_string(monthDay);
  return label;
}

void UseSearchWindow() { platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows); }

void StartNewPage() {
  HitList& h = hits;
  h.PageHitCount = 0;
  h.BrowseRow = 1;
  // The browser may have paged back; the page to come starts after the last hit recorded.
  h.PageFirstHit = h.SearchHitCount - (kHitsPerPage - 1);
  run.PageLines = 0;
  run.PageFull = false;
  UseSearchWindow();
  platform::TextColor(15);
  platform::TextBackground(colours::state.BookBackground);
  // Blanks 16 columns at column 64 of rows 14 and 16, which clears the "Space=continue" prompt
  // that PagePause writes at row 14.
  for (int row : {14, 16}) {
    platform::GotoXY(64, row);
    platform::Write("                ");
  }
  // Only the list area (columns 1 to 62, from HitListTopRow to kHitListLastRow) is cleared; the
  // search window is then restored so status panel positions stay valid.
  platform::Window(1, HitListTopRow(), 62, kHitListLastRow);
  platform::ClrScr();
  UseSearchWindow();
}

bool PagePause(BrowseFn& browse) {
  UseSearchWindow();
  platform::GotoXY(64, 14);
  platform::TextBackground(colours::state.BookBackground);
  // Adding 128 sets the blink bit, so the '>' blinks in colour 11.
  platform::TextColor(11 + 128);
  platform::Write('>');
  platform::TextColor(14);
  platform::Write('S');
  platform::TextColor(15);
  platform::Write("pace=continue ");
  console::state.SearchRunning = true;
  int key = 0;
  if (Outputting()) {
    const char c = console::GetKey(console::KeyModeNormal);
    // A zero byte marks an extended key; its scan code stands for the key instead.
    key = c == 0 ? console::state.LastScanCode : static_cast<unsigned char>(c);
  } else {
    browse(key);
  }
  // A pending jump command stops the search, just as 'e' would.
  if (console::state.JumpPending) {
    console::state.JumpPending = false;
    key = 'e';
  }
  // Enter, Esc and E/e stop the search; any other key clears the list and continues on a new page.
  if (key == platform::key::Enter || key == platform::key::Esc || key == 'E' || key == 'e') {
    return false;
  }
  StartNewPage();
  return true;
}

} // namespace search
