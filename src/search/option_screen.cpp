/*
 * Shows one of two option screens in a framed black box, keeping the caller's window and
 * background. OptionScreen picks the printer page length screen when the command text contains
 * print in any case, and the search option settings otherwise. The settings screen lets MenuSelect
 * pick items until Exit and moves an X within three groups of choices. The page length screen
 * repeats its prompt until it gets an empty answer or a number from 7 to 255.
 */
#include "search/option_screen.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "platform/colour_numbers.h"
#include "platform/screen.h"
#include "search/menu_select.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/search_state.h"

namespace search {
namespace {

using namespace platform::colour;

constexpr int kMinPrinterLines = 7;
constexpr int kMaxPrinterLines = 255;

// Screen positions throughout: the whole screen is the window while these screens draw.
void WriteAt(int col, int row, std::string_view text) {
  platform::GotoXY(col, row);
  platform::Write(text);
}

void Colours(int foreground, int background) {
  platform::TextColor(foreground);
  platform::TextBackground(background);
}

void ClearRows(int fromRow, int toRow) {
  platform::Window(1, fromRow, platform::kScreenCols, toRow);
  platform::ClrScr();
  // The window returns to the whole screen so that later positions remain screen positions.
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
}

// A black box with a double-line frame on its outer cells.
void FramedBox(int x1, int y1, int x2, int y2) {
  Colours(kWhite, kBlack);
  platform::Window(x1, y1, x2, y2);
  platform::ClrScr();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  // The top and bottom rows put the corners around this run, so each spans x1 to x2. The settings
  // box, from 18 to 65, is 48 columns wide.
  const std::string across(static_cast<std::size_t>(x2 - x1 - 1), '\xCD');
  WriteAt(x1, y1, "\xC9" + across + "\xBB");
  for (int row = y1 + 1; row < y2; ++row) {
    WriteAt(x1, row, "\xBA");
    WriteAt(x2, row, "\xBA");
  }
  WriteAt(x1, y2, "\xC8" + across + "\xBC");
}

// --- the option settings screen

constexpr int kItemCol = 30;
constexpr int kFirstItemRow = 9;
constexpr int kMarkCol = 27;
constexpr int kExitItem = 9;

constexpr std::array<std::string_view, 9> kItems = {
    " No         Boolean OFF     ", " Line       Boolean SEARCH  ", " Fuzzy      Boolean SEARCH  ",
    " off        File  Export off", " Single space File Export   ", " Double space File Export  ",
    " incapable  printing off   ",  " Print      printing on    ",  " Exit      to program     "};

struct OptionGroup {
  int firstItem; // items firstItem.. firstItem + 2 (or + 1) set this option to 0, 1, 2
  int* value;
};

void WriteMark(int row, std::string_view mark) {
  Colours(kYellow, kBlack);
  WriteAt(kMarkCol, row, mark);
}

void OptionSettings() {
  SearchOptions& o = options;
  const std::array<OptionGroup, 3> groups = {
      {{1, &o.BooleanMode}, {4, &o.ExportMode}, {7, &o.PrintMode}}};
  ClearRows(17, 25);
  FramedBox(18, 4, 65, 19);
  Colours(kBlack, kBlack);
  // Black on black blanks row 20 across the box's 48 columns.
  WriteAt(18, 20, std::string(48, ' '));
  Colours(kYellow, kBlack);
  WriteAt(20, 7, "OPTION SETTINGS FOR A SEARCH");
  Colours(kLightCyan, kBlack);
  WriteAt(20, 20, "For Printing,   or File export (to \"caldump.txt\")");
  WriteAt(20, 21, "Select with arrow keys, then <ENTER>");
  WriteAt(20, 22, "Esc = to   Main Kalmote Menu");
  Colours(kYellow, kBlack);
  // Brackets go beside the eight option items; Exit gets none.
  for (int row = kFirstItemRow; row < kFirstItemRow + 8; ++row)
    WriteAt(26, row, "[ ]");
  for (const OptionGroup& group : groups)
    WriteMark(kFirstItemRow + group.firstItem - 1 + *group.value, "X");

  // The selection carries over between rounds, so the bar returns to the item last chosen.
  int selection = 3;
  for (;;) {
    MenuSelect(kWhite, kItemCol, kFirstItemRow, kItems, selection);
    // Esc also ends the loop here, since MenuSelect answers it with the last item, which is Exit.
    if (selection == kExitItem) break;
    for (const OptionGroup& group : groups) {
      const int choice = selection - group.firstItem;
      // Printing has two choices, items 7 and 8; the other groups have three.
      const int choices = group.value == &o.PrintMode ? 2 : 3;
      // Only the group whose items include the selection changes; item 9 lies in no group.
      if (choice < 0 || choice >= choices) continue;
      WriteMark(kFirstItemRow + group.firstItem - 1 + *group.value, " ");
      *group.value = choice;
      WriteMark(kFirstItemRow + group.firstItem - 1 + *group.value, "X");
    }
  }
}

// --- the printer page length screen

// The answer as a page length; false for anything but digits.
bool ReadNumber(const std::string& answer, int& value) {
  // Only digits pass, so a sign or a blank is refused before from_chars. A number too large for an
  // int makes from_chars report an error and is refused too.
  if (answer.empty() || answer.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
  return error == std::errc() && end == answer.data() + answer.size();
}

void PrinterPageLength() {
  SearchOptions& o = options;
  const int remembered = o.PrinterLines;
  ClearRows(17, 25);
  bool refused = false;
  int value = remembered;
  for (;;) {
    FramedBox(8, 3, 71, 18);
    Colours(kYellow, kBlack);
    WriteAt(10, 7, "PRINT OPTION");
    if (refused) {
      Colours(kWhite, kRed);
      WriteAt(10, 8, "MUST BE A NUMBER BETWEEN 7 AND 255");
    }
    Colours(kWhite, kBlack);
    WriteAt(10, 11, "    (<ENTER>  =   " + std::to_string(remembered) + ")");
    WriteAt(10, 12, "    (66 is typical)");
    Colours(kYellow, kBlack);
    WriteAt(10, 10, "Number of lines on printer page?:");
    std::string answer;
    console::PromptLine(answer, 3, console::state.InsertMode);
    console::TrimBlanks(answer);
    // An empty answer keeps the length set before.
    if (answer.empty()) {
      value = remembered;
      break;
    }
    // A number outside 7 to 255 redraws the box with the error line and asks again, still offering
    // the remembered length as the default.
    if (ReadNumber(answer, value) && value >= kMinPrinterLines && value <= kMaxPrinterLines) break;
    refused = true;
  }
  o.PrinterLines = value;

  Colours(kWhite, kBlack);
  WriteAt(10, 16, "PRINTER LINES NOW SET TO: " + std::to_string(value));
  Colours(kWhite + kBlink, kBlack);
  WriteAt(10, 17, "===P");
  Colours(kWhite, kBlack);
  platform::Write("ress any key to continue===");
  // With a hot-key command pending there is no wait, so the command takes effect at once.
  if (!console::state.JumpPending) console::GetKey(console::KeyModeNormal);
  platform::ClrScr();
}

} // namespace

void OptionScreen(const std::string& commandText) {
  const platform::WindowRect window = platform::CurrentWindow();
  const int background = platform::CurrentTextBackground();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  // The caller's background is applied to the whole-screen window before either screen draws.
  platform::TextBackground(background);
  if (console::LowerCopy(commandText).find("print") != std::string::npos)
    PrinterPageLength();
  else
    OptionSettings();
  platform::Window(window.x1, window.y1, window.x2, window.y2);
}

} // namespace search
