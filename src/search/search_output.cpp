/*
 * Shows the status panel's file error block and drives the printer for a search. Each printed page
 * begins with NewPrintPage, which raises run.PrintPageNumber, resets run.PrinterLineCount and
 * builds the title with PrintTitle from the data year, the book kind and the search text.
 */
#include "search/search_output.h"

#include <string>

#include "platform/files.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/navigation_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"

namespace search {

void ShowFileError(std::string_view word) {
  platform::GotoXY(63, 22);
  // Only "FILE" blinks (15 + 128); the rest is steady white on red, and the background returns to
  // the book colour afterwards.
  platform::TextColor(15 + 128);
  platform::TextBackground(4);
  platform::Write("FILE ");
  platform::TextColor(15);
  platform::Write(std::string(word) + " ERROR");
  platform::GotoXY(63, 23);
  platform::Write("PRESS ESC");
  platform::TextBackground(colours::state.BookBackground);
}

bool PrintText(std::string_view text) { return platform::PrinterWrite(text) == platform::io::Ok; }

std::string PrintTitle(int year, std::string_view book, std::string_view request, int page) {
  // The request is cut to 35 characters. For example, year 1990, book "appoint", request "dentist"
  // and page 2 give "1990", 14 blanks, then "appoint:  dentist  2".
  return std::to_string(year) + std::string(14, ' ') + std::string(book) + ":  " +
         std::string(request.substr(0, 35)) + "  " + std::to_string(page);
}

bool NewPrintPage() {
  ++run.PrintPageNumber;
  bool ok = true;
  // The form feed ends an earlier page only after something was printed, so the first page starts
  // without one.
  if (run.SomethingPrinted) ok = PrintText("\f\r\n");
  // Each step runs only while ok is still true, so nothing more is sent after a printer failure.
  ok = ok && PrintText("\r\n\r\n\r\n");
  ok = ok && PrintText(PrintTitle(shell::startup.DataYear, commands::nav.FileKind,
                                  options.SearchText, run.PrintPageNumber) +
                       "\r\n\r\n");
  // Five lines are used: three empty lines, the title and one empty line.
  run.PrinterLineCount = 5;
  return ok;
}

void UseClosingColours() {
  const int book = colours::state.BookBackground;
  if (platform::Monochrome()) {
    platform::TextColor(15);
    platform::TextBackground(0);
  } else {
    platform::TextColor(colours::state.TextColour);
    // Book backgrounds 4 and 6 close on black; any other book closes on the highlight background.
    platform::TextBackground(book == 4 || book == 6 ? 0 : colours::state.HighlightBackground);
  }
}

} // namespace search
