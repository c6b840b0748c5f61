// The printout of the current book arranged by its topic index, with a table of contents.
#pragma once

#include <array>
#include <string>

namespace print {

// What one printout keeps while it runs.
struct BookPrintout {
  int book = 1;                         // 1 appointments, 2 journal, 3 diary
  int BookPageNumber = 0;               // pages begun
  int PrinterLineCount = 400;           // lines used on the current page
  bool somethingPrinted = false;        // a date line has gone to the printer
  std::array<int, 51> TopicStartPage{}; // [t]: page of topic t's first line, 0 for none
  int lastMonth = 0, lastDay = 0;       // the date of the last date line
  int outputTop = 3;                    // first screen row of the output area
  bool lastSendFailed = false;          // the last printer operation failed
};

void PrintBook();
void ReadyToPrint(BookPrintout& run);
void PrintTopic(BookPrintout& run, int topic);
void StartBookPage(BookPrintout& run, int topic);

} // namespace print
