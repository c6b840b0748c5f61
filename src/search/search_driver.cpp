#include "search/search_driver.h"

#include <string>

#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "dialogue/disk_check.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "search/boolean_query.h"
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
#include "topics/index_upkeep.h"

namespace search {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;

constexpr int kShownRequest = 68; // "Search for: " and the request on one row

bool EndsWait(int key) {
  return key == platform::key::Enter || key == platform::key::Esc || key == 'X' || key == 'x' ||
         key == 127;
}

// A key of a wait, an extended key counting as its scan code.
int WaitKey() {
  const char c = console::GetKey(console::KeyModeNormal);
  return c == 0 ? console::state.LastScanCode : static_cast<unsigned char>(c);
}

void WriteClosingPanel() {
  UseClosingColours();
  GotoXY(64, 18);
  Write(" Search Now Over");
  GotoXY(64, 19);
  Write(" ESC = exit     ");
  TextBackground(colours::state.BookBackground);
}

void ClearSearchArea() {
  UseSearchWindow();
  TextColor(colours::state.TextColour);
  TextBackground(colours::state.BookBackground);
  platform::ClrScr();
}

// The request cannot be taken: says so and waits.
void ShowIllogical() {
  TextColor(colours::state.TextColour);
  TextBackground(colours::state.PageBackground);
  platform::Window(10, 7, 50, 12);
  platform::ClrScr();
  UseSearchWindow();
  GotoXY(19, 7);
  Write("YOUR REQUEST ILLOGICAL");
  GotoXY(19, 8);
  Write("OR     TOO COMPLICATED");
  TextBackground(colours::state.BookBackground);
  GotoXY(63, 14);
  Write(std::string(15, ' '));
  GotoXY(64, 16);
  Write("Value not found ");
  WriteClosingPanel();
  while (!EndsWait(WaitKey()) && commands::nav.PendingCommand.empty()) {
  }
}

// "Start month:" with "jan" to change; the first day to read, or 0 when no search is to run.
int AskStartDay() {
  TextColor(0);
  TextBackground(platform::Monochrome() ? 7 : 3);
  Write("Start month: ");
  std::string month = "jan";
  Write(month);
  GotoXY(14, platform::WhereY());
  options.SearchHelpRow = platform::WhereY() + 2 + 3;
  auto& console = console::state;
  console.ReplaceOnType = true;
  console.NavKeysAsCommands = true;
  console::EditLine(month, 3, 3, console.InsertMode);
  console.ReplaceOnType = false;
  console.NavKeysAsCommands = false;
  // The editor leaves the cursor on the row below the month: the list starts there.
  hits.SearchListRow = platform::WhereY();
  options.SearchHelpRow = platform::WhereY() + 2;
  if (console.CommandFromKey && commands::nav.PendingCommand.empty()) {
    // A navigation key the editor took as a command: the search gives way to that move.
    commands::nav.PendingCommand = month;
    commands::nav.GoToCommand = !month.empty();
  }
  console.CommandFromKey = false;
  if (!commands::nav.PendingCommand.empty()) return 0;
  console::TrimLower(month);
  if (month.empty()) return 0;
  int startDay = 1;
  for (int m = 1; m <= 12; ++m) {
    if (month.substr(0, 3) == commands::ShortMonthName[static_cast<std::size_t>(m - 1)]) {
      run.Month = m;
      return startDay;
    }
    startDay += commands::nav.MonthLength[static_cast<std::size_t>(m - 1)];
  }
  return 1;
}

void SetUpDump() {
  platform::Window(1, HitListTopRow(), 62, kHitListLastRow);
  TextBackground(colours::state.BookBackground);
  platform::ClrScr();
  std::string directory;
  bool aborted = false;
  AskDumpDirectory(directory, aborted);
  if (!aborted && !console::state.JumpPending && commands::nav.PendingCommand.empty()) {
    run.ExportActive = OpenDump(directory);
  }
  UseSearchWindow();
}

void DrawStatusPanel() {
  TextColor(colours::state.TextColour);
  TextBackground(colours::state.BookBackground);
  platform::Window(1, HitListTopRow(), platform::kScreenCols, kHitListLastRow);
  platform::ClrScr();
  UseSearchWindow();
  if (run.ExportActive) {
    GotoXY(63, 9);
    Write("CREATING TEXTFILE");
  }
  GotoXY(64, 11);
  // The mode the search runs in: a one-term request runs as a plain search.
  if (options.BooleanMode == 1) Write("boolean         ");
  if (options.BooleanMode == 2) Write("boolean fuzzy   ");
  GotoXY(64, 10);
  Write("         >");
  TextColor(colours::state.EntryColour);
  GotoXY(64, 13);
  Write("<ESC>");
  GotoXY(64, 14);
  Write("  <F5> out");
  TextColor(colours::state.TextColour);
}

void WriteBox(const char* const* lines, int count) {
  TextColor(15);
  TextBackground(4);
  platform::Window(10, 12, 62, 19);
  platform::ClrScr();
  for (int i = 0; i < count; ++i) {
    GotoXY(3, 2 + i);
    Write(lines[i]);
  }
  UseSearchWindow();
}

void ClearBox() {
  TextBackground(colours::state.BookBackground);
  platform::Window(10, 12, 62, 19);
  platform::ClrScr();
  UseSearchWindow();
}

// Asks whether to print and tests the printer; false when a jump ends the search.
bool SetUpPrinting() {
  static constexpr const char* kAsk[] = {"PRINTER SETTING ON       ",
                                         "Ready to Print?  press:  ", "<C>ontinue  <A>bort print"};
  WriteBox(kAsk, 3);
  const char key = console::GetKey(console::KeyModeNormal);
  if (console::state.JumpPending || !commands::nav.PendingCommand.empty()) return false;
  if (key == 'A' || key == 'a') {
    ClearBox();
    return true;
  }
  static constexpr const char* kTesting[] = {"Testing Printer/Update", "Please Wait           "};
  WriteBox(kTesting, 2);
  platform::Flush();
  platform::Window(10, 15, 62, 19);
  for (int book = 1; book <= 3; ++book) {
    if (shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)]) {
      topics::SaveBookIndex(book);
    }
  }
  UseSearchWindow();
  ClearBox();
  if (!PrintText("\r\n\r\n")) {
    commands::nav.PendingCommand.clear();
    console::GetKey(console::KeyModePrinterFault);
    return !console::state.JumpPending;
  }
  TextColor(0);
  TextBackground(7);
  GotoXY(63, 10);
  Write("PRINTING");
  TextColor(colours::state.TextColour);
  TextBackground(colours::state.BookBackground);
  run.PrintActive = true;
  return true;
}

void FinalWait(BrowseFn& browse) {
  const bool browsable = !Outputting() && hits.PageHitCount > 0;
  TextBackground(colours::state.BookBackground);
  TextColor(colours::state.TextColour);
  GotoXY(64, 14);
  Write(std::string(16, ' '));
  if (!run.Found) {
    GotoXY(64, 16);
    Write("Value not found ");
  }
  // "Arrows active" is the browser's to show, once it takes the keys.
  WriteClosingPanel();
  shell::flags.RunSearch = false;
  for (;;) {
    int key = 0;
    if (browsable) {
      browse(key);
    } else {
      key = WaitKey();
    }
    if (!commands::nav.PendingCommand.empty() || console::state.JumpPending) return;
    if (EndsWait(key)) return;
  }
}

// Everything after the start month: dump, panel, printer, days, end.
void SearchFrom(int startDay, const std::string& typed, const std::string& request,
                BrowseFn& browse) {
  if (options.ExportMode != 0) SetUpDump();
  const bool jumped = console::state.JumpPending || !commands::nav.PendingCommand.empty();
  bool searched = false;
  if (!jumped) {
    DrawStatusPanel();
    if (options.PrintMode != 1 || SetUpPrinting()) {
      options.LastSearchText = typed;
      hits.PageHitCount = 0;
      hits.SearchHitCount = 0;
      hits.PageFirstHit = -(kHitsPerPage - 1);
      RunDayLoop(startDay, request, browse);
      searched = true;
    }
  }
  UseSearchWindow();
  if (run.SomethingPrinted) PrintText("\f\r\n");
  // The job ends with the search: the next one opens the destination afresh. The screen shows
  // where the search stands while a slow spooler takes its time to end.
  platform::Flush();
  if (platform::PrinterClose() != platform::io::Ok && run.PrintActive) {
    console::GetKey(console::KeyModePrinterFault);
  }
  if (run.ExportActive && DumpOpen() && CloseDump() != 0) ShowFileError("WRITE");
  DiscardDump();
  console::state.JumpPending = false;
  if (searched && commands::nav.PendingCommand.empty()) FinalWait(browse);
}

} // namespace

void SearchBook(BrowseFn& browse) {
  run = {};
  narrowing = {};
  run.SaveBooleanMode = options.BooleanMode;
  const int leap = shell::startup.LeapFlag;
  run.LastDay = 365 + leap;
  run.SecondHalf = 182 + leap;
  hits.BrowseRow = 1;
  run.Book = store::BookNumber(commands::nav.FileKind);
  dialogue::CheckDataDisk();
  commands::nav.SearchRequested = false;
  commands::nav.PendingCommand.clear();

  UseSearchWindow();
  TextColor(0);
  TextBackground(platform::Monochrome() ? 7 : 3);
  platform::Window(1, 3, platform::kScreenCols, 10);
  platform::ClrScr();
  UseSearchWindow();
  Write("Search for: ");
  platform::WriteLn(std::string_view(options.SearchText).substr(0, kShownRequest));

  console::TrimLower(options.SearchText);
  std::string request = options.SearchText;
  if (request.empty()) {
    console::state.JumpPending = false;
    ClearSearchArea();
    return;
  }
  if (options.BooleanMode != 0) {
    CompileQuery(request);
    if (query.QueryStatus == 2) {
      ShowIllogical();
      console::state.JumpPending = false;
      ClearSearchArea();
      options.BooleanMode = run.SaveBooleanMode;
      return;
    }
    if (request == "all") {
      query.QueryStatus = 3;
    } else {
      NarrowByIndex(run.Book);
      if (query.LastTermLetter == 'b' && query.NoNot) {
        // One term, however it was written: a plain search for it.
        options.BooleanMode = 0;
        request = query.TermTable['b' - 'a'];
      }
    }
  }
  // While it runs, the search text is what is looked for (the browser marks it).
  const std::string typed = options.SearchText;
  options.SearchText = request;

  const int startDay = AskStartDay();
  if (startDay > 0) {
    SearchFrom(startDay, typed, request, browse);
  }
  options.SearchText = typed;
  console::state.JumpPending = false;
  ClearSearchArea();
  options.BooleanMode = run.SaveBooleanMode;
}

} // namespace search
