// The year a subcommand works on: its data directory, found as the full-screen program finds
// it, and its day records read whole.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/arguments.h"

namespace cli {

struct Year {
  std::string dataPath; // ends in "/"
  int year = 0;
  int leap = 0;
  int LastDay() const { return 365 + leap; }
};

// The directory of --dir, else the one line 1 of the start-up file names (--config FILE, else
// found as the full-screen kal finds it); Fail()s with a clear line when there is none or it
// holds no formatted year.
Year OpenYear(const Arguments& arguments);

std::array<int, 12> MonthLengths(int leap);
struct MonthDay {
  int month = 1;
  int day = 1;
};
MonthDay MonthDayOf(const Year& year, int dayOfYear);
int DayOfYearOf(const Year& year, int month, int day); // a valid date of that year
std::string IsoDate(const Year& year, int dayOfYear);  // "2026-01-05"

// The records of a book for the days first..last, back to back, read in one go per file.
struct DayRecords {
  int first = 1;
  std::string bytes;
  std::string_view Of(int day) const {
    return std::string_view(bytes).substr(static_cast<std::size_t>(day - first) * 580, 580);
  }
};
// Fail()s when a record cannot be read.
DayRecords ReadDayRecords(const Year& year, int book, int first, int last);

// A DOS result code in words, for messages.
std::string ResultText(int code);

} // namespace cli
