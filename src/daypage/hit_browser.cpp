// The hit browser: pages of 19 hits with their dates, a pointer over them, and the day of the
// hit under the pointer opened in the browse layout, from where Enter goes to that day.
//
// Everything here is placed in screen rows. The pointer is drawn on the very row its hit was
// listed on (HitListRow), so the two never drift apart, wherever the search left its list.
#include "daypage/hit_browser.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/key_reader.h"
#include "console/screen_context.h"
#include "console/text_routines.h"
#include "platform/colour_numbers.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "search/hit_list_rows.h"
#include "state/browse_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "views/day_page_display.h"

namespace daypage {
namespace {

using namespace platform::colour;
namespace scan = platform::scan;

constexpr int kListRightCol = 62;
constexpr int kPointerCol = 61;
constexpr int kPanelCol = 64;
// The side panel shares its rows with the search's own: its pause text, its closing words, and
// "Arrows active" on the row between them, which neither uses while hits can be browsed.
constexpr int kContinueRow = 16; // ">Space=continue"
constexpr int kArrowsRow = 18;   // "Arrows active"
constexpr int kOverRow = 20;     // " Search Now Over" and " ESC = exit" below it
constexpr int kViewHelpCol = 58;
constexpr int kViewHelpRow = 14;
constexpr std::size_t kEntryShown = 49;
constexpr std::size_t kMaxCommand = 255;
constexpr std::string_view kPointer = "<\xCD";

void Colours(int foreground, int background) {
  platform::TextColor(foreground);
  platform::TextBackground(background);
}

// Writes at a screen position, the whole screen being the window meanwhile.
void WriteAt(int col, int row, std::string_view text) {
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  platform::GotoXY(col, row);
  platform::Write(text);
}

// The browser's own window as it leaves it between calls.
void BrowseWindow() { platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows); }

bool MonochromeScreen() { return platform::Monochrome() || !shell::startup.ColourDisplay; }

// The colours of "Search Now Over": on black when the book's own background would swallow it.
void ClosingColours() {
  const auto& c = colours::state;
  const bool darkBook = c.BookBackground == kRed || c.BookBackground == kBrown;
  Colours(MonochromeScreen() ? kWhite : c.TextColour, darkBook ? kBlack : c.HighlightBackground);
}

void DrawPointer(int browseRow) {
  Colours(kWhite + kBlink, colours::state.BookBackground);
  WriteAt(kPointerCol, search::HitListRow(browseRow), kPointer);
}

void ErasePointer(int browseRow) {
  Colours(colours::state.TextColour, colours::state.BookBackground);
  WriteAt(kPointerCol, search::HitListRow(browseRow), "  ");
}

void MovePointer(int browseRow) {
  search::HitList& h = search::hits;
  ErasePointer(h.BrowseRow);
  h.BrowseRow = browseRow;
  DrawPointer(h.BrowseRow);
}

// "jan  5: ": the short month name, the day right-aligned in two places, a colon and a blank.
std::string DateLabel(int dayOfYear) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  int first = 1;
  for (; month < 11; ++month) {
    const int length =
        kLengths[static_cast<std::size_t>(month)] + (month == 1 ? shell::startup.LeapFlag : 0);
    if (first + length > dayOfYear) break;
    first += length;
  }
  const int day = dayOfYear - first + 1;
  std::string label = commands::ShortMonthName[static_cast<std::size_t>(month)];
  label += day < 10 ? "  " : " ";
  label += std::to_string(day) + ": ";
  return label;
}

// The entry slot a line code points at in the browse copy; empty for a code out of range.
std::string_view HitSlot(int lineCode) {
  const int block = lineCode > 1000 ? 2 : 1;
  const int position = lineCode > 1000 ? lineCode - 1000 : lineCode;
  const std::string& text = BrowsePage.blocks[static_cast<std::size_t>(block - 1)];
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return {};
  return std::string_view(text).substr(static_cast<std::size_t>(position - 1), 50);
}

void WriteHitText(std::string_view slot) {
  const int background = colours::state.BookBackground;
  if (!slot.empty() && slot.front() == '*') {
    Colours(kBlack, kLightGrey);
    platform::Write(slot.substr(1, kEntryShown));
    Colours(kWhite, background);
  } else {
    platform::Write(slot.substr(0, kEntryShown));
  }
}

int LastPageStart() {
  return (search::hits.SearchHitCount - 1) / search::kHitsPerPage * search::kHitsPerPage + 1;
}

// Hits on the pages after the one on screen.
bool MoreHitsFollow() {
  const search::HitList& h = search::hits;
  return h.SearchHitCount - h.PageFirstHit >= search::kHitsPerPage;
}

// The opened day of the hit under the pointer. Returns the key that closed it: Enter (which
// also sets up the jump to that day) or the scan code of an arrow key.
char ViewHitDay() {
  const console::ScreenContext window = console::SaveContext();
  const search::HitList& h = search::hits;
  LoadBrowsePage(h.PageHitDays[static_cast<std::size_t>(h.BrowseRow)]);
  const console::ScreenSave screen = console::SaveWholeScreen();

  // The browse layout is the one shown while a search runs.
  const bool running = console::state.SearchRunning;
  console::state.SearchRunning = true;
  BrowsePageData& page = BrowsePage;
  views::ShowDayPage(page.count, page.entries, page.header);
  console::state.SearchRunning = running;
  MarkSearchTerms();

  static constexpr std::array<const char*, 6> kHelp = {
      "Right Arrow =back     ", "             to search", "                      ",
      "Enter =to this day    ", "                      ", "                      "};
  Colours(kLightCyan, colours::state.PageBackground);
  for (std::size_t i = 0; i < kHelp.size(); ++i)
    WriteAt(kViewHelpCol, kViewHelpRow + static_cast<int>(i), kHelp[i]);
  BrowseWindow();

  char key = 0;
  for (;;) {
    const char read = platform::ReadKey();
    if (read == platform::key::Enter) {
      key = read;
      break;
    }
    if (read != 0) continue;
    const auto code = static_cast<std::uint8_t>(platform::ReadKey());
    if (code == scan::Up || code == scan::Down || code == scan::Left || code == scan::Right) {
      key = static_cast<char>(code);
      break;
    }
  }

  if (key == platform::key::Enter) {
    commands::NavigationState& nav = commands::nav;
    nav.GoToCommand = true;
    console::state.JumpPending = true;
    std::string header = page.header;
    console::TrimBlanks(header);
    if (console::LowerCopy(header).find("general") != std::string::npos) {
      nav.PendingCommand = "jan 1";
    } else {
      const std::size_t blank = header.find(' ');
      nav.PendingCommand = blank == std::string::npos ? "" : header.substr(blank + 1, kMaxCommand);
    }
  }
  console::RestoreWholeScreen(screen);
  console::RestoreContext(window);
  return key;
}

bool EndsBrowsing(char key) {
  return key == platform::key::Enter || key == platform::key::Esc || key == ' ' || key == 'E' ||
         key == 'e' || key == 'x';
}

} // namespace

void ShowHitPage(int direction) {
  search::HitList& h = search::hits;
  const auto& c = colours::state;
  if (direction == 1) {
    if (h.PageFirstHit <= 1) {
      platform::Bell();
      platform::GotoXY(1, 1);
      return;
    }
    h.PageFirstHit -= search::kHitsPerPage;
  } else if (direction == 0) {
    h.PageFirstHit += search::kHitsPerPage;
  }
  if (h.PageFirstHit < 1 || h.PageFirstHit > h.SearchHitCount) h.PageFirstHit = LastPageStart();

  platform::Window(1, search::HitListTopRow(), kListRightCol, search::kHitListLastRow);
  Colours(kWhite, c.BookBackground);
  platform::ClrScr();
  h.PageHitCount = 0;
  const int last = std::min(h.SearchHitCount, h.PageFirstHit + search::kHitsPerPage - 1);
  int previousDay = 0;
  for (int n = h.PageFirstHit; n <= last; ++n) {
    const search::SearchHit& hit = h.SearchHits[static_cast<std::size_t>(n)];
    platform::GotoXY(1, n - h.PageFirstHit + 1);
    if (hit.Day == previousDay) {
      platform::Write(std::string(8, ' '));
    } else {
      LoadBrowsePage(hit.Day);
      platform::Write(DateLabel(hit.Day));
    }
    previousDay = hit.Day;
    WriteHitText(HitSlot(hit.LineCode));
    h.PageHitDays[static_cast<std::size_t>(++h.PageHitCount)] = hit.Day;
  }
  h.BrowseRow = 1;
  DrawPointer(h.BrowseRow);

  if (!shell::flags.RunSearch && direction != 0 && last < h.SearchHitCount) {
    Colours(kLightCyan + kBlink, c.BookBackground);
    WriteAt(kPanelCol, kContinueRow, ">");
    Colours(kYellow, c.BookBackground);
    platform::Write("S");
    Colours(kWhite, c.BookBackground);
    platform::Write("pace=continue ");
  }
  if (!shell::flags.RunSearch) {
    if (direction == 0 && last == h.SearchHitCount) {
      Colours(kWhite, c.BookBackground);
      WriteAt(kPanelCol, kContinueRow, std::string(16, ' '));
      ClosingColours();
      WriteAt(kPanelCol, kOverRow, " Search Now Over");
      WriteAt(kPanelCol, kOverRow + 1, " ESC = exit     ");
    } else {
      Colours(kWhite, c.BookBackground);
      WriteAt(kPanelCol, kOverRow, std::string(16, ' '));
      WriteAt(kPanelCol, kOverRow + 1, std::string(16, ' '));
    }
  }
  BrowseWindow();
}

void BrowseHits(int& key) {
  search::HitList& h = search::hits;
  if (h.PageFirstHit < 1 || (h.PageFirstHit - 1) % search::kHitsPerPage != 0)
    h.PageFirstHit = LastPageStart();
  h.BrowseRow = std::clamp(h.BrowseRow, 1, std::max(h.PageHitCount, 1));
  DrawPointer(h.BrowseRow);
  Colours(kBlack, kCyan);
  WriteAt(kPanelCol, kArrowsRow, "Arrows active");
  BrowseWindow();

  for (;;) {
    key = static_cast<unsigned char>(console::GetKey(console::KeyModeNormal));
    if (console::state.JumpPending) break;
    if (key == ' ') {
      if (!MoreHitsFollow()) break;
      ShowHitPage(0);
      continue;
    }
    if (key != 0) {
      if (EndsBrowsing(static_cast<char>(key))) break;
      continue;
    }
    key = console::state.LastScanCode;
    if (h.PageHitCount == 0) continue;
    if (key == scan::Right || key == scan::Left) {
      key = static_cast<unsigned char>(ViewHitDay());
      if (key == platform::key::Enter) break;
    }
    if (key == scan::Up) {
      if (h.BrowseRow <= 1)
        ShowHitPage(1);
      else
        MovePointer(h.BrowseRow - 1);
    } else if (key == scan::Down) {
      if (h.BrowseRow < h.PageHitCount)
        MovePointer(h.BrowseRow + 1);
      else if (!MoreHitsFollow())
        break;
      else
        ShowHitPage(0);
    }
  }
  platform::DiscardKeys();
  BrowseWindow();
}

} // namespace daypage
