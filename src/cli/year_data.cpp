#include "cli/year_data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cli/put_text.h"
#include "platform/files.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"
#include "store/data_path.h"
#include "store/data_year.h"
#include "store/record_layout.h"
#include "store/startup_config.h"
#include "store/year_directory.h"

namespace cli {
namespace {

std::string DataPathOfConfig(const Arguments& arguments) {
  const std::string* named = arguments.Value("--config");
  // ReadStartupConfigLines reads the file named in shell::startup.ConfigFile, so this assignment
  // must come before that call.
  shell::startup.ConfigFile = store::FindStartupConfig(named ? *named : std::string());
  const std::string shown = Printable(shell::startup.ConfigFile);
  std::vector<std::string> lines;
  if (!store::ReadStartupConfigLines(lines)) {
    Fail(named ? "cannot read the start-up file " + shown
               : std::string("no data directory: no start-up file (./") + store::kConfigFileName +
                     " or ~/.config/kalmote/" + store::kConfigFileName + "); give --dir DIR");
  }
  // Only the first line is used. Any later lines are never looked at.
  if (lines.empty()) Fail("no data directory: the start-up file " + shown + " is empty");
  // Refused whole, as the full-screen kal refuses it: a cut path would name another directory.
  if (std::string problem = store::DataPathProblem(lines[0]); !problem.empty()) {
    // The problem text is never empty here. Its first letter is lowered so that it reads
    // mid-sentence after "no data directory: ".
    problem[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(problem[0])));
    Fail("no data directory: " + problem + " in " + shown);
  }
  const std::string path = store::NormalizeDataPath(lines[0]);
  // An empty normalised path stands for the current directory.
  return path.empty() ? "./" : path;
}

// The year of --dir or the start-up file, its calendy.dat read through calendar (opened here
// for writing too when forWriting). The file is opened before the directory is looked at: only
// when it is missing is there a directory to tell apart from no directory.
Year OpenYearThrough(const Arguments& arguments, platform::RecordFile& calendar, bool forWriting) {
  Year opened;
  if (const std::string* dir = arguments.Value("--dir")) {
    opened.dataPath = store::NormalizeDataPath(*dir);
    if (opened.dataPath.empty()) UsageError("--dir needs a directory");
  } else {
    opened.dataPath = DataPathOfConfig(arguments);
  }
  // When writing, this goes through OpenCalendar, which falls back to read-only for a
  // write-protected file. When reading, calendy.dat is opened read-only.
  int rc = forWriting ? OpenCalendar(opened.dataPath, calendar)
                      : calendar.Open(opened.dataPath + store::DataFileName(1), false);
  const std::string shown = Printable(opened.dataPath);
  const bool missing = rc == platform::io::FileNotFound || rc == platform::io::PathNotFound;
  // A missing calendy.dat in a directory that does exist falls through to the "not a year
  // directory" message below. That check also catches a missing-file result from ReadDataYear.
  if (missing && !platform::DirectoryExists(opened.dataPath)) Fail("no data directory " + shown);
  if (rc == platform::io::Ok) rc = store::ReadDataYear(calendar, opened.year);
  if (rc == platform::io::FileNotFound || rc == platform::io::PathNotFound) {
    Fail(shown + " is not a year directory (no calendy.dat of a year formatted by VSK)");
  }
  if (rc != platform::io::Ok) Fail("cannot read " + shown + "calendy.dat: " + ResultText(rc));
  opened.leap = store::LeapFlag(opened.year);
  return opened;
}

} // namespace

std::string ResultText(int code) {
  switch (code) {
  case platform::io::FileNotFound:
    return "file not found";
  case platform::io::PathNotFound:
    return "path not found";
  case platform::io::AccessDenied:
    return "access denied";
  case platform::io::ReadError:
    return "read error or file too short";
  case platform::io::WriteError:
    return "write error or disk full";
  case platform::io::WriteProtected:
    return "write-protected";
  case platform::io::DriveNotReady:
    return "input/output error";
  default:
    return "error " + std::to_string(code);
  }
}

Year OpenYear(const Arguments& arguments) {
  platform::RecordFile calendar;
  // This calendar lives only as long as this call, long enough to read the year.
  return OpenYearThrough(arguments, calendar, false);
}

Year OpenYear(const Arguments& arguments, platform::RecordFile& calendar) {
  return OpenYearThrough(arguments, calendar, true);
}

int OpenCalendar(const std::string& dataPath, platform::RecordFile& calendar) {
  const std::string path = dataPath + store::DataFileName(1);
  const int rc = calendar.Open(path, true);
  // Only WriteProtected leads to the read-only retry; every other result is returned as it came.
  return rc == platform::io::WriteProtected ? calendar.Open(path, false) : rc;
}

Year OpenYearOf(const Year& from, int year) {
  // The same year comes back unchanged, even when from's directory is not named by its year.
  if (year == from.year) return from;
  const store::YearDirectory found = store::FindYearDirectory(from.dataPath, year);
  if (found.state == store::YearState::Unnamed) {
    Fail(std::to_string(year) + " is outside the data year " + std::to_string(from.year) + " (" +
         Printable(from.dataPath) + " is not named by its year, so no other year lies beside it)");
  }
  if (found.state == store::YearState::Missing) {
    Fail(std::to_string(year) +
         " is not formatted yet; make it with: " + Printable(store::FormatCommandText(found)));
  }
  if (found.state != store::YearState::Formatted) {
    Fail(Printable(store::YearProblemText(found)));
  }
  return Year{found.path, year, store::LeapFlag(year)};
}

namespace {

int YearNumber(const std::string& text, const std::string& range) {
  // Exactly four digits are needed, so "20190", "+202" or "" become 0 and fail the range check.
  // std::stoi can therefore not throw here.
  const bool digits = text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
  const int year = digits ? std::stoi(text) : 0;
  if (year < store::kFirstYear || year > store::kLastYear) {
    UsageError("--years takes years from " + std::to_string(store::kFirstYear) + " to " +
               std::to_string(store::kLastYear) + " as 2019-2027, 2019,2021 or all, not \"" +
               Printable(range) + "\"");
  }
  return year;
}

// The years of the range and whether each was named one by one.
std::vector<std::pair<int, bool>> YearsOfRange(const Year& from, const std::string& range) {
  std::vector<std::pair<int, bool>> years;
  // With no sibling years, "all" means from's own year. It is marked as named, but it is returned
  // unchanged by the same-year branch in OpenYears.
  if (range == "all") {
    for (int year : store::SiblingYears(from.dataPath))
      years.emplace_back(year, false);
    if (years.empty()) years.emplace_back(from.year, true);
    return years;
  }
  // Any dash selects this branch. "2019-2021" gives 2019, 2020 and 2021, none of them named.
  // "2019,2020-2021" fails, because "2019,2020" is not a year.
  if (const std::size_t dash = range.find('-'); dash != std::string::npos) {
    const int first = YearNumber(range.substr(0, dash), range);
    const int last = YearNumber(range.substr(dash + 1), range);
    if (last < first) UsageError("--years " + Printable(range) + " ends before it begins");
    for (int year = first; year <= last; ++year)
      years.emplace_back(year, false);
    return years;
  }
  // The last piece, where comma is npos, runs to the end of range. A trailing comma leaves an
  // empty piece, which is a usage error.
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = range.find(',', start);
    years.emplace_back(YearNumber(range.substr(start, comma - start), range), true);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // "2021,2019,2021" sorts to 2019, 2021, 2021, and the duplicate is then dropped by year.
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              years.end());
  return years;
}

} // namespace

std::vector<Year> OpenYears(const Year& from, const std::string& range) {
  std::vector<Year> opened;
  const auto years = YearsOfRange(from, range);
  // A directory not named by its year has no siblings, so every year other than its own fails
  // below.
  const bool alone = store::YearOfDirectoryName(from.dataPath) == 0;
  for (const auto& [year, named] : years) {
    if (year == from.year) {
      opened.push_back(from);
      continue;
    }
    if (alone) {
      Fail("--years needs year directories side by side: " + Printable(from.dataPath) +
           " is not named by its year");
    }
    const store::YearDirectory found = store::FindYearDirectory(from.dataPath, year);
    if (found.state == store::YearState::Formatted) {
      opened.push_back(Year{found.path, year, store::LeapFlag(year)});
      continue;
    }
    // A range passes over the years never kept; a year named on its own, or a directory that
    // is there but unusable, is said.
    if (found.state == store::YearState::Missing && !named) continue;
    const std::string why = Printable(store::YearProblemText(found));
    if (named) Fail(why);
    std::fprintf(stderr, "kal: %s; skipped\n", why.c_str());
  }
  if (opened.empty()) Fail("no formatted year in --years " + Printable(range));
  return opened;
}

std::array<int, 12> MonthLengths(int leap) {
  // leap is 0 or 1, and only February takes it.
  return {31, 28 + leap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

MonthDay MonthDayOf(const Year& year, int dayOfYear) {
  const auto lengths = MonthLengths(year.leap);
  MonthDay date;
  date.day = dayOfYear;
  // For dayOfYear 60 in a year that is not a leap year: 60 > 31 leaves 29 in February, and 29 > 28
  // leaves 1 in March. The month never goes past December.
  while (date.month < 12 && date.day > lengths[static_cast<std::size_t>(date.month - 1)]) {
    date.day -= lengths[static_cast<std::size_t>(date.month - 1)];
    ++date.month;
  }
  return date;
}

int DayOfYearOf(const Year& year, int month, int day) {
  const auto lengths = MonthLengths(year.leap);
  // The inverse of MonthDayOf: March 1 in a year that is not a leap year gives 1 + 31 + 28 = 60.
  int dayOfYear = day;
  for (int m = 1; m < month; ++m)
    dayOfYear += lengths[static_cast<std::size_t>(m - 1)];
  return dayOfYear;
}

char* PutIsoDate(char* at, const Year& year, int dayOfYear) {
  const MonthDay date = MonthDayOf(year, dayOfYear);
  at = Put(PutFixedDigits(at, year.year % 10000, 4), '-');
  return PutTwoDigits(Put(PutTwoDigits(at, date.month), '-'), date.day);
}

std::string IsoDate(const Year& year, int dayOfYear) {
  // "YYYY-MM-DD" is exactly 10 characters. The string is built from the written range, so no
  // terminator is needed.
  char text[10];
  return std::string(text, PutIsoDate(text, year, dayOfYear));
}

DayRecords::DayRecords(const Year& year, int book, int first, int last) : year_(year), book_(book) {
  // Book b lies in files 2b-1 and 2b, split at the first half's length. When first..last lies
  // within one half, the other half ends with first > last and is never opened.
  const int secondHalfStart = store::FirstHalfDays(year.leap) + 1;
  halves_[0] = {2 * book - 1, first, std::min(last, secondHalfStart - 1), nullptr};
  halves_[1] = {2 * book, std::max(first, secondHalfStart), last, nullptr};
  for (Half& half : halves_)
    if (half.first <= half.last) Open(half);
}

void DayRecords::Open(Half& half) {
  half.file = std::make_unique<platform::RecordFile>();
  // The file must hold at least the record of the half's last day. Otherwise construction fails,
  // before any output is written.
  const std::int64_t needed = store::LocateDay(book_, half.last, year_.leap).record;
  std::int64_t records = 0;
  int rc = half.file->Open(year_.dataPath + store::DataFileName(half.fileNumber), false);
  if (rc == platform::io::Ok) rc = half.file->RecordCount(records);
  if (rc == platform::io::Ok && records < needed) rc = platform::io::ReadError;
  if (rc != platform::io::Ok) FailReading(half, rc);
}

void DayRecords::FailReading(const Half& half, int rc) const {
  Fail("cannot read " + Printable(year_.dataPath + store::DataFileName(half.fileNumber)) + " for " +
       IsoDate(year_, half.first) + " to " + IsoDate(year_, half.last) + ": " + ResultText(rc));
}

std::string_view DayRecords::Of(int day) {
  // loadedCount_ starts at 0, and Release sets it back to 0, so the first Of after either one
  // always loads.
  if (day < loadedFirst_ || day >= loadedFirst_ + loadedCount_) Load(day);
  return std::string_view(buffer_).substr(
      static_cast<std::size_t>(day - loadedFirst_) * store::kRecordSize, store::kRecordSize);
}

void DayRecords::Release() {
  // Swapping with an empty string gives the capacity back, which clear() would keep.
  std::string().swap(buffer_);
  loadedCount_ = 0;
}

// Reads the records from day on, up to a buffer's worth and never past the end of its file.
void DayRecords::Load(int day) {
  constexpr int kBufferRecords = 28; // four pages
  const Half& half = day <= halves_[0].last ? halves_[0] : halves_[1];
  // The count is capped at the half's last day. With day 180 and half.last 181 only 2 records are
  // read, though the buffer is always sized for the full 28.
  const int count = std::min(kBufferRecords, half.last - day + 1);
  buffer_.resize(static_cast<std::size_t>(kBufferRecords) * store::kRecordSize);
  // Record numbers count from 1 and Seek counts from 0, hence the minus one.
  int rc = half.file->Seek(store::LocateDay(book_, day, year_.leap).record - 1);
  if (rc == platform::io::Ok) rc = half.file->ReadMany(buffer_.data(), count);
  if (rc != platform::io::Ok) FailReading(half, rc);
  loadedFirst_ = day;
  loadedCount_ = count;
}

} // namespace cli
