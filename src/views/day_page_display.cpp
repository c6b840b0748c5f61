#include "views/day_page_display.h"

#include <algorithm>
#include <string_view>

#include "platform/colour_numbers.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace views {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;

// Code page 437 double-line box characters.
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';

using namespace platform::colour;

// Characters from..from+count-1 (1-based) of text; shorter where the text ends.
std::string_view Part(std::string_view text, std::size_t from, std::size_t count) {
  if (from < 1 || from > text.size()) return {};
  return text.substr(from - 1, count);
}

// Lower case of A to Z only, as every comparison of this program folds.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower;
}

bool MonochromeScreen() { return platform::Monochrome() || !shell::startup.ColourDisplay; }

void Colours(int foreground, int background) {
  TextColor(foreground);
  TextBackground(background);
}

// All positions below are screen positions: the whole screen is the window while painting.
void WriteAt(int col, int row, std::string_view text) {
  GotoXY(col, row);
  Write(text);
}

void ClearArea(int x1, int y1, int x2, int y2, int background) {
  TextBackground(background);
  platform::Window(x1, y1, x2, y2);
  platform::ClrScr();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
}

void Horizontal(int row, int fromCol, int toCol) {
  GotoXY(fromCol, row);
  Write(std::string(toCol - fromCol + 1, kHorizontal));
}

void Vertical(int col, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row)
    WriteAt(col, row, std::string_view(&kVertical, 1));
}

void Corner(int col, int row, char ch) { WriteAt(col, row, std::string_view(&ch, 1)); }

void RepairSeptember(std::string& header) {
  const std::size_t at = header.find("Septemeber");
  if (at == std::string::npos) return;
  const std::size_t width = header.size();
  header.replace(at, 10, "September");
  if (header.size() < width) header.resize(width, ' '); // the record keeps its 80 columns
  if (header.size() > 80) header.resize(80);
}

// The header as two pieces: the weekday (up to its first blank) at column 1 and the text from
// the month name on at column 12; a General List header is shown whole from column 1.
void WriteHeader(const std::string& header, int row) {
  const std::string lower = Lower(header);
  if (lower.find("general") != std::string::npos) {
    WriteAt(1, row, Part(header, 1, 60));
    return;
  }
  const std::size_t blank = header.find(' ');
  const std::size_t weekdayLength = blank == std::string::npos ? 0 : blank + 1;
  std::size_t monthAt = 1;
  for (const char* month : commands::ShortMonthName) {
    const std::size_t at = lower.find(month);
    if (at != std::string::npos) monthAt = at + 1; // the last month found wins
  }
  WriteAt(1, row, Part(header, 1, weekdayLength));
  WriteAt(12, row, Part(header, monthAt, 60));
}

bool Highlighted(const std::string& entry) { return !entry.empty() && entry[0] == '*'; }

// One entry's text from column 5 of the row: an ordinary entry shows characters 1 to 49, a
// highlighted one its characters after the "*" in the highlight colours.
void WriteEntry(const std::string& entry, int row, bool monochromeHighlight) {
  const auto& c = colours::state;
  if (!Highlighted(entry)) {
    Colours(c.EntryColour, c.BookBackground);
    WriteAt(5, row, Part(entry, 1, 49));
    return;
  }
  if (MonochromeScreen()) {
    // Inverse, unless the page itself is inverse (a book background tried on the colour
    // screen of a terminal without colours): then plain, so the highlight still stands out.
    if (!monochromeHighlight)
      Colours(c.EntryColour, c.BookBackground);
    else if (c.BookBackground == kBlack)
      Colours(kBlack, 7);
    else
      Colours(c.EntryColour, kBlack);
  } else {
    const bool darkBook = c.BookBackground >= 4 && c.BookBackground <= 6;
    Colours(c.EntryColour, darkBook ? kBlack : c.HighlightBackground);
  }
  WriteAt(5, row, Part(entry, 2, 49));
}

bool GeneralList(const std::string& header) {
  return Lower(header).find("general list") != std::string::npos;
}

void PaintOrdinary(int count, const std::array<std::string, 13>& entries, const std::string& header,
                   const std::string& yearText) {
  const auto& c = colours::state;
  ClearArea(1, 1, 80, 2, c.BookBackground);
  if (!console::state.MenuBarMode) ClearArea(1, 2, 80, 25, kBlack);
  ClearArea(1, 15, 80, 15, kBlack);
  ClearArea(3, 4, 54, 13, c.BookBackground);
  for (int row = 3; row <= 14; ++row)
    WriteAt(1, row, " ");

  Colours(c.EntryColour, c.BookBackground);
  WriteHeader(header, 1);
  WriteAt(19, 2, yearText);

  Horizontal(3, 3, 54);
  Horizontal(14, 3, 54);
  Vertical(2, 4, 13);
  Corner(2, 3, kTopLeft);
  Corner(2, 14, kBottomLeft);
  Corner(55, 14, kBottomRight);

  ClearArea(55, 3, 80, 14, c.PageBackground);
  TextBackground(c.BookBackground);
  Vertical(55, 4, 14);
  Corner(55, 3, kTopRight);
  Corner(55, 14, kBottomRight);

  for (int i = 1; i <= count; ++i) {
    Colours(c.EntryColour, c.PageBackground);
    WriteAt(1, 3 + i, std::to_string(i));
    WriteEntry(entries[i], 3 + i, true);
  }

  if (GeneralList(header)) {
    Colours(c.EntryColour, c.PageBackground);
    WriteAt(71, 9, "Jan 1");
  }

  const bool alert = shell::flags.ListAlert;
  if (count == 0) {
    if (alert)
      Colours(kWhite, kRed);
    else
      Colours(c.TextColour, c.BookBackground);
    WriteAt(20, 7, "List Empty");
  } else if (count == 10) {
    if (alert)
      Colours(kWhite, kRed);
    else
      Colours(c.TextColour, c.PageBackground);
    WriteAt(60, 5, "List Full ");
  }
  shell::flags.ListAlert = false;

  const std::string& clipLine = clip::state.ClipLine;
  const bool clipBlank = !clipLine.empty() && clipLine.find_first_not_of(' ') == std::string::npos;
  if (!c.ColourSampleActive && !clipBlank) {
    Colours(c.TextColour, c.BookBackground);
    WriteAt(56, 9, Part(clipLine, 1, 25));
    WriteAt(56, 10, Part(clipLine, 26, 25));
  }

  Colours(c.TextColour, c.PageBackground);
  WriteAt(60, 7, yearText + " Kalmote");
  std::string book = commands::nav.FileKind;
  if (book.size() < 10) book.resize(10, ' ');
  WriteAt(60, 8, book);
}

void PaintBrowse(int count, const std::array<std::string, 13>& entries, const std::string& header) {
  const auto& c = colours::state;
  ClearArea(1, 3, 60, 23, c.PageBackground);
  Colours(c.EntryColour, c.PageBackground);
  WriteHeader(header, 5);
  Colours(c.EntryColour, c.BookBackground);
  WriteAt(1, 1, std::string(80, ' '));
  ClearArea(1, 6, 56, 25, c.BookBackground);

  Colours(c.BookBackground, 7);
  Horizontal(6, 2, 53);
  Horizontal(17, 2, 53);
  Vertical(1, 7, 16);
  Vertical(54, 7, 16);
  Corner(1, 6, kTopLeft);
  Corner(54, 6, kTopRight);
  Corner(1, 17, kBottomLeft);
  Corner(54, 17, kBottomRight);

  for (int i = 1; i <= count; ++i)
    WriteEntry(entries[i], 6 + i, false);

  if (GeneralList(header)) {
    Colours(c.EntryColour, c.PageBackground);
    WriteAt(71, 12, "Jan 1");
  }
}

} // namespace

void ShowDayPage(int& count, std::array<std::string, 13>& entries, std::string& header) {
  const auto& c = colours::state;
  const std::string yearText = std::to_string(shell::startup.DataYear);
  const bool browsing = console::state.SearchRunning;
  const int shown = std::clamp(count, 0, 10);
  Colours(c.EntryColour, c.BookBackground);

  // The sample page of the colour screen is never the cached page, and never becomes it.
  const bool sample = c.ColourSampleActive;
  // The copy also shows the clip line, so a new clip line needs the page painted again.
  if (!browsing && !sample && shell::flags.NoPageToLoad && !shell::flags.ListAlert &&
      pageScreen.PageScreenClip == clip::state.ClipLine) {
    platform::RestoreScreen(pageScreen.PageScreen);
    return;
  }

  RepairSeptember(header);

  const platform::WindowRect window = platform::CurrentWindow();
  const int cursorX = platform::WhereX();
  const int cursorY = platform::WhereY();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);

  if (browsing) {
    PaintBrowse(shown, entries, header);
  } else {
    PaintOrdinary(shown, entries, header, yearText);
    if (!sample) {
      pageScreen.PageScreen = platform::SaveScreen();
      pageScreen.PageScreenClip = clip::state.ClipLine;
    }
  }

  Colours(c.EntryColour, c.BookBackground);
  platform::Window(window.x1, window.y1, window.x2, window.y2);
  GotoXY(cursorX, cursorY);
}

} // namespace views
