// The year a subcommand works on: its data directory, found as the full-screen program finds
// it, and its day records read whole.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace cli {

struct Year {
  std::string dataPath; // ends in "/"
  int year = 0;
  int leap = 0;
  int LastDay() const { return 365 + leap; }
};

// The directory of --dir, else the one line 1 of calnew2.cfg in the working directory names;
// Fail()s with a clear line when there is none or it holds no formatted year.
Year OpenYear(const Arguments& arguments);

std::array<int, 12> MonthLengths(int leap);
struct MonthDay {
  int month = 1;
  int day = 1;
};
MonthDay MonthDayOf(const Year& year, int dayOfYear);
int DayOfYearOf(const Year& year, int month, int day); // a valid date of that year
std::string IsoDate(const Year& year, int dayOfYear);  // "2026-01-05"

// One day record (580 bytes) of a book; Fail()s when it cannot be read.
std::string ReadDayRecord(const Year& year, int book, int dayOfYear);
// The records of a book for the days from..to, in day order; Fail()s when one cannot be read.
std::vector<std::string> ReadDayRecords(const Year& year, int book, int from, int to);

// A DOS result code in words, for messages.
std::string ResultText(int code);

} // namespace cli
