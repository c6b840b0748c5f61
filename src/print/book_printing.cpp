/*
 * Prints the current book's topics one after another, each topic's matching day entries under a
 * dated page header, then a table of contents, echoing each line to the screen as it goes to the
 * printer. PrintBook drives the run. ReadyToPrint asks for confirmation and tests the printer.
 * PrintTopic walks the year's day records for each topic and calls StartBookPage whenever a page
 * fills. PrintContents then lists the page where each topic began. A BookPrintout carries the page
 * and line counts, the last date printed and the topic start pages between these steps. Clearing
 * state.PrintOk, on a failure or on Esc, stops every later step.
 */
#include "print/book_printing.h"

#include <array>
#include <string>
#include <string_view>

#include "console/key_reader.h"
#include "console/text_routines.h"
#include "dialogue/disk_check.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/print_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "topics/index_file.h"

namespace print {
namespace {

// kBlink added to a colour makes the text blink, as kWhite + kBlink does below.
constexpr int kRed = 4, kWhite = 15, kBlink = 128;
constexpr const char* kEol = "\r\n";

// Books holds one index per book, numbered from 1, so run.book must be at least 1; PrintBook
// raises any lower number to 1.
const topics::BookIndex& IndexOf(const BookPrintout& run) {
  return topics::state.Books[static_cast<std::size_t>(run.book - 1)];
}

std::string BookName() { return commands::nav.FileKind; }
std::string Year() { return std::to_string(shell::startup.DataYear); }

// Each printer write records its outcome in lastSendFailed. The last write, or the closing of the
// job, therefore decides whether PrintBook reports a printer failure at the end.
bool Send(BookPrintout& run, std::string_view text) {
  run.lastSendFailed = platform::PrinterWrite(text) != platform::io::Ok;
  return !run.lastSendFailed;
}

// The output area runs from row outputTop to the bottom of the screen. PrintBook moves its top to
// row 6 once its own header is written.
void OutputArea(const BookPrintout& run) {
  platform::Window(1, run.outputTop, platform::kScreenCols, platform::kScreenRows);
}

// A message at column 10 of the output area's tenth row, after clearing the area.
void Terminate(BookPrintout& run, const char* message) {
  OutputArea(run);
  platform::ClrScr();
  platform::GotoXY(10, 10);
  platform::Write(message);
  // Clearing PrintOk stops the topic loop in PrintBook and skips the table of contents.
  state.PrintOk = false;
}

// Polls without waiting, so no key pressed means no stop. An extended key arrives as 0 followed by
// its code; the second read consumes that code so the key is never taken as Esc.
bool EscWaiting() {
  if (!platform::KeyPressed()) return false;
  const char key = platform::ReadKey();
  if (key == 0) {
    platform::ReadKey();
    return false;
  }
  return key == platform::key::Esc || key == 'E' || key == 'e';
}

std::string DayText(int day) { return std::to_string(day); }

// Starts a fresh sheet with a form feed, then writes five blank lines and the title. After that it
// writes one line per topic with the page that topic started on, or 0 for a topic that printed
// nothing.
void PrintContents(BookPrintout& run) {
  const topics::BookIndex& index = IndexOf(run);
  if (!Send(run, std::string("\f") + kEol)) {
    state.PrintOk = false;
    return;
  }
  OutputArea(run);
  platform::ClrScr();
  for (int i = 0; i < 5; ++i) {
    platform::WriteLn();
    if (!Send(run, kEol)) return;
  }
  const std::string title =
      "               TABLE OF CONTENTS FOR " + Year() + "  " + BookName() + "  INDEX";
  platform::WriteLn(title);
  if (!Send(run, title + kEol)) return;
  for (int t = 1; t <= index.TopicCount; ++t) {
    const std::string& name = index.IndexTopic[static_cast<std::size_t>(t)];
    const std::string page = std::to_string(run.TopicStartPage[static_cast<std::size_t>(t)]);
    platform::Write(std::string(8, ' ') + name);
    // On screen the page number goes to column 60 of the current row.
    platform::GotoXY(60, platform::WhereY());
    platform::WriteLn(page);
    std::string line = std::string(8, ' ') + name;
    // On paper the page number starts at column 29 for names shorter than 20 characters (8 blanks
    // plus 20 columns). A name of 20 or more characters is followed directly by its page.
    if (name.size() < 20) line += std::string(20 - name.size(), ' ');
    if (!Send(run, line + page + kEol)) {
      state.PrintOk = false;
      return;
    }
  }
}

} // namespace

// Counts a new page and sends its header. The header is two blank lines to set it off from an
// earlier page's text, five blank lines, then the year, book name, topic and page number, and a
// blank line. The screen copy uses fewer blanks before the page number.
void StartBookPage(BookPrintout& run, int topic) {
  ++run.BookPageNumber;
  const std::string& name = IndexOf(run).IndexTopic[static_cast<std::size_t>(topic)];
  const std::string page = std::to_string(run.BookPageNumber);
  std::string text;
  if (run.somethingPrinted) text += std::string(kEol) + kEol;
  for (int i = 0; i < 5; ++i) {
    text += kEol;
    platform::WriteLn();
  }
  text += Year() + std::string(14, ' ') + BookName() + ":  " + name + std::string(22, ' ') + page +
          kEol + kEol;
  platform::WriteLn(Year() + std::string(14, ' ') + BookName() + ":  " + name +
                    std::string(14, ' ') + page);
  platform::WriteLn();
  platform::WriteLn();
  // Seven lines: the five blanks, the header and the blank after it. PrintTopic also reads 7 as
  // meaning nothing has been printed on this page yet.
  run.PrinterLineCount = 7;
  // A failed header clears PrintOk through Terminate; PrintTopic checks PrintOk right after this
  // call.
  if (!Send(run, text)) Terminate(run, "PRINTER NOT READY, PRINT TERMINATED");
}

void PrintTopic(BookPrintout& run, int topic) {
  const topics::BookIndex& index = IndexOf(run);
  // This stays zero until a line of this topic prints, so the contents shows 0 for a topic without
  // lines.
  run.TopicStartPage[static_cast<std::size_t>(topic)] = 0;
  bool firstLine = true;
  // Entries match when they contain the topic name, compared case-insensitively.
  const std::string wanted = console::LowerCopy(index.IndexTopic[static_cast<std::size_t>(topic)]);
  const int leap = shell::startup.LeapFlag;
  const int firstHalf = store::FirstHalfDays(leap);
  const int pageLines = search::options.PrinterLines;

  platform::RecordFile file;
  int half = -1;
  int month = 1, daysBefore = 0;
  std::array<char, store::kRecordSize> record{};
  // Days run through the whole year, 366 of them when LeapFlag is 1. The loop also ends as soon as
  // PrintOk is cleared.
  for (int d = 1; d <= 365 + leap && state.PrintOk; ++d) {
    // Only days that the index marks with 1 for this topic are read from disk.
    if (index.TopicDayMap[topics::MapSlot(topic, d)] != 1) continue;
    // Days come in increasing order, so the month cursor only moves forward, and daysBefore counts
    // the days in the months before month. The month < 12 bound stops the cursor at December.
    while (d - daysBefore > commands::nav.MonthLength[static_cast<std::size_t>(month - 1)] &&
           month < 12) {
      daysBefore += commands::nav.MonthLength[static_cast<std::size_t>(month - 1)];
      ++month;
    }
    const int dayOfMonth = d - daysBefore;
    // Each book's year is split over two data files: days up to firstHalf go in the first, the
    // rest in the second.
    const int wantHalf = d > firstHalf ? 1 : 0;
    // The file is reopened only when the day crosses into the other half, so a topic spanning the
    // year opens each file once.
    if (half != wantHalf) {
      file.Close();
      half = wantHalf;
      // Book 1 uses files 1 and 2, book 2 uses files 3 and 4, and book 3 uses files 5 and 6.
      const int fileNumber = 2 * run.book - 1 + half;
      if (file.Open(shell::startup.DataPath + store::DataFileName(fileNumber), false) !=
          platform::io::Ok) {
        Terminate(run, "CAN'T ACCESS DISK, PRINT TERMINATED");
        return;
      }
    }
    // Records are numbered from 0 within each file. Day 1 is record 0 of the first file, and day
    // firstHalf + 1 is record 0 of the second.
    const int recordNumber = half == 0 ? d - 1 : d - firstHalf - 1;
    if (file.Seek(recordNumber) != platform::io::Ok ||
        file.Read(record.data()) != platform::io::Ok) {
      Terminate(run, "CAN'T ACCESS DISK, PRINT TERMINATED");
      return;
    }
    std::string header;
    int count = 0;
    std::array<std::string, 13> entries;
    // Entries are filled from index 1 up to count; index 0 is not read below.
    store::DecodeRecord(std::string_view(record.data(), record.size()), header, count, entries);

    for (int e = 1; e <= count; ++e) {
      const std::string& entry = entries[static_cast<std::size_t>(e)];
      if (console::LowerCopy(entry).find(wanted) == std::string::npos) continue;
      // A page takes entry lines while the count is at most pageLines - 8. With 66 lines a page,
      // the count climbs from 7 to 58 over 52 entry lines, and the next entry starts a new page.
      // At the minimum length of 7 the limit is -1, so every line starts a page. The 400 left by
      // PrintBook forces a new page for a topic's first line.
      if (run.PrinterLineCount > pageLines - 8) {
        StartBookPage(run, topic);
        if (!state.PrintOk) return;
      }
      const std::string shortMonth = commands::ShortMonthName[static_cast<std::size_t>(month - 1)];
      std::string line;
      // A second entry on the same date is indented by 20 blanks instead of repeating the date.
      // The exception is the first line of a page, where the date is written again.
      if (month == run.lastMonth && dayOfMonth == run.lastDay && run.PrinterLineCount != 7) {
        line = std::string(20, ' ');
      } else {
        // From here on, each page header is preceded by two blank lines.
        run.somethingPrinted = true;
        line = std::string(12, ' ') + shortMonth + " " + (dayOfMonth < 10 ? " " : "") +
               DayText(dayOfMonth) + ": ";
      }
      run.lastMonth = month;
      run.lastDay = dayOfMonth;
      if (!Send(run, line + store::FitWidth(entry, store::kSlotWidth) + kEol)) {
        Terminate(run, "PRINTER NOT READY, PRINT TERMINATED");
        return;
      }
      platform::WriteLn(shortMonth + " " + DayText(dayOfMonth) + ": " + entry);
      // The page is recorded after the send, so it is the page the line actually went to, after
      // StartBookPage has advanced the number.
      if (firstLine) {
        run.TopicStartPage[static_cast<std::size_t>(topic)] = run.BookPageNumber;
        firstLine = false;
      }
      ++run.PrinterLineCount;
      // Esc or E stops the whole printout after the current line, with no message.
      if (EscWaiting()) {
        state.PrintOk = false;
        OutputArea(run);
        platform::ClrScr();
        return;
      }
    }
  }
}

// Asks in a red box whether to print. Only C continues; a form feed then tests the printer before
// the user is asked to adjust the paper. Any other key, or a failed test, clears PrintOk. The
// caller's text attribute is restored on the way out.
void ReadyToPrint(BookPrintout& run) {
  const std::uint8_t kept = platform::TextAttr;
  platform::Window(10, 10, 50, 17);
  platform::TextColor(kWhite);
  platform::TextBackground(kRed);
  platform::ClrScr();
  platform::WriteLn();
  platform::WriteLn("PRINTER SETTING ON       ");
  platform::Write("Ready to Print");
  platform::TextColor(kWhite + kBlink);
  platform::WriteLn(" Book? ");
  platform::TextColor(kWhite);
  platform::WriteLn("  press:  ");
  platform::WriteLn("<C>ontinue  <A>bort print");
  char key = console::GetKey(console::KeyModeNormal);
  // For an extended key GetKey gives 0, so the scan code is compared against C instead.
  if (key == 0) key = static_cast<char>(console::state.LastScanCode);
  platform::ClrScr();
  if (key == 'C' || key == 'c') {
    platform::TextColor(kWhite + kBlink);
    platform::Write("T");
    platform::TextColor(kWhite);
    platform::WriteLn("ESTING PRINTER");
    platform::WriteLn("PLEASE WAIT");
    platform::Flush();
    if (!Send(run, std::string("\f") + kEol)) {
      platform::WriteLn("PRINTER NOT READY");
      state.PrintOk = false;
    } else {
      platform::ClrScr();
      platform::WriteLn();
      platform::WriteLn("ADUST PAPER IF NEEDED");
      platform::WriteLn("AND PRESS <C>");
      console::GetKey(console::KeyModeNormal);
    }
  } else {
    state.PrintOk = false;
  }
  platform::ClrScr();
  platform::TextAttr = kept;
}

void PrintBook() {
  const std::uint8_t kept = platform::TextAttr;
  dialogue::CheckDataDisk();
  BookPrintout run;
  // Any number below 1 becomes 1, so IndexOf always has a book to index.
  run.book = store::BookNumber(commands::nav.FileKind);
  if (run.book < 1) run.book = 1;
  state.PrintOk = true;
  ReadyToPrint(run);

  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  platform::ClrScr();
  if (state.PrintOk) {
    platform::GotoXY(1, 3);
    platform::WriteLn("PRINTING   YOUR BOOK FOR      " + Year() + " " + BookName());
    platform::Write("PRESS ESC TO END PRINT!!!!");
    // Only a confirmed run moves the output area below the header rows; otherwise it stays at row
    // 3.
    run.outputTop = 6;
    OutputArea(run);
  }
  // If ReadyToPrint cleared PrintOk, the loop does not run and only the closing steps follow.
  const int count = IndexOf(run).TopicCount;
  int t = 1;
  // t advances only after a topic completes, so t - 1 is the number of topics printed in full.
  while (t <= count && state.PrintOk) {
    PrintTopic(run, t);
    if (state.PrintOk) {
      // 400 exceeds the largest page length the options allow (255), so the next topic starts on a
      // new page.
      run.PrinterLineCount = 400;
      ++t;
    }
  }
  // A single-topic book gets no contents, and none is printed when the first topic was cut short.
  if (state.PrintOk && count != 1 && t > 1) PrintContents(run);
  // The job goes to the spooler now; a spooler that fails counts as the printer failing. The
  // screen shows the last topic printed while a slow spooler takes its time to end.
  platform::Flush();
  if (platform::PrinterClose() != platform::io::Ok) run.lastSendFailed = true;

  OutputArea(run);
  // The failure message and its reason appear only for a printer failure. Esc or a disk failure
  // leaves just the exit prompt.
  if (run.lastSendFailed) {
    platform::TextColor(kWhite);
    platform::TextBackground(kRed);
    platform::GotoXY(10, 10);
    platform::Write("PRINT TERMINATED DUE TO PRINTER NOT READY");
    platform::GotoXY(10, 11);
    platform::Write(platform::PrinterNotReadyReason());
  }
  platform::TextBackground(kRed);
  platform::GotoXY(10, 15);
  platform::Write("PRESS ANY KEY TO EXIT");
  console::GetKey(console::KeyModeNormal);
  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  // The caller's text attribute is restored and the window reset to rows 3 down before the final
  // clear.
  platform::TextAttr = kept;
  platform::ClrScr();
}

} // namespace print
