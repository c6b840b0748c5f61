// The year a subcommand works on: its data directory, found as the full-screen program finds
// it, and its day records read whole.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "platform/files.h"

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
// The same, with the directory's calendy.dat left open in calendar for a subcommand that writes
// (OpenCalendar), so that it is opened once for its year, its lock and its pages.
Year OpenYear(const Arguments& arguments, platform::RecordFile& calendar);

// Opens dataPath's calendy.dat into calendar for writing, else (a write-protected file) for
// reading: such a year still locks and reads, and only a write to that file is refused. A DOS
// result code.
int OpenCalendar(const std::string& dataPath, platform::RecordFile& calendar);

// The year of that number: from itself, else the directory of that year beside it. Fail()s
// with one line when there is none to be had; for a year not formatted yet the line gives the
// VSK command that makes it.
Year OpenYearOf(const Year& from, int year);

// The years a --years RANGE names ("2019-2027", "2019,2021", "all": every year directory beside
// from's, oldest first), each opened; one usable as it stands, else a usage error or Fail().
// A year of the range that is missing or unusable is skipped with one line on stderr; years
// named one by one must all be there.
std::vector<Year> OpenYears(const Year& from, const std::string& range);

std::array<int, 12> MonthLengths(int leap);
struct MonthDay {
  int month = 1;
  int day = 1;
};
MonthDay MonthDayOf(const Year& year, int dayOfYear);
int DayOfYearOf(const Year& year, int month, int day);       // a valid date of that year
std::string IsoDate(const Year& year, int dayOfYear);        // "2026-01-05"
char* PutIsoDate(char* at, const Year& year, int dayOfYear); // the same, at `at`; returns the end

// The records of a book for the days first..last, asked for day by day in increasing order.
// They are read a few pages at a time into one small buffer: reading a whole book into fresh
// memory cost more in page faults than the search over it (bench/cli_speed). Each half-year
// file is opened once, and both are opened and measured when made: a book that is missing or
// cut short Fail()s before a caller has written anything of its output.
class DayRecords {
public:
  DayRecords(const Year& year, int book, int first, int last);
  // The 580-byte record of day, which lies in first..last and is no earlier than the day asked
  // for before; Fail()s when it cannot be read.
  std::string_view Of(int day);
  // Gives the read buffer back once no more days are asked for, so that the next book's records,
  // read into memory freed here, touch no fresh pages (each costs a page fault). A later Of
  // reads again.
  void Release();

private:
  struct Half {
    int fileNumber = 0;
    int first = 1; // the days of first..last that it holds
    int last = 0;
    std::unique_ptr<platform::RecordFile> file;
  };
  void Open(Half& half);
  [[noreturn]] void FailReading(const Half& half, int rc) const;
  void Load(int day);

  Year year_;
  int book_ = 1;
  std::array<Half, 2> halves_;
  std::string buffer_;
  int loadedFirst_ = 0; // the days in buffer_: loadedFirst_ .. loadedFirst_ + loadedCount_ - 1
  int loadedCount_ = 0;
};

// A DOS result code in words, for messages.
std::string ResultText(int code);

} // namespace cli
