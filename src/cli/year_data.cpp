#include "cli/year_data.h"

#include <cstdio>

#include "platform/files.h"
#include "shell/data_path.h"
#include "shell/data_year.h"
#include "shell/startup_config.h"
#include "store/record_layout.h"

namespace cli {
namespace {

std::string DataPathOfConfig() {
  std::vector<std::string> lines;
  if (!shell::ReadStartupConfigLines(lines)) {
    Fail(std::string("no data directory: ") + shell::kConfigFileName +
         " is not in the working directory (give --dir DIR)");
  }
  if (lines.empty()) {
    Fail(std::string("no data directory: ") + shell::kConfigFileName +
         " is empty (give --dir DIR)");
  }
  const std::string path = shell::NormalizeDataPath(lines[0].substr(0, shell::kMaxPathLength));
  return path.empty() ? "./" : path;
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
  Year opened;
  if (const std::string* dir = arguments.Value("--dir")) {
    opened.dataPath = shell::NormalizeDataPath(*dir);
    if (opened.dataPath.empty()) UsageError("--dir needs a directory");
  } else {
    opened.dataPath = DataPathOfConfig();
  }
  const std::string shown = Printable(opened.dataPath);
  if (!platform::DirectoryExists(opened.dataPath)) Fail("no data directory " + shown);
  const int rc = shell::ReadDataYear(opened.dataPath, opened.year);
  if (rc == platform::io::FileNotFound) {
    Fail(shown + " is not a year directory (no calendy.dat of a year formatted by VSK)");
  }
  if (rc != platform::io::Ok) Fail("cannot read " + shown + "calendy.dat: " + ResultText(rc));
  opened.leap = store::LeapFlag(opened.year);
  return opened;
}

std::array<int, 12> MonthLengths(int leap) {
  return {31, 28 + leap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

MonthDay MonthDayOf(const Year& year, int dayOfYear) {
  const auto lengths = MonthLengths(year.leap);
  MonthDay date;
  date.day = dayOfYear;
  while (date.month < 12 && date.day > lengths[static_cast<std::size_t>(date.month - 1)]) {
    date.day -= lengths[static_cast<std::size_t>(date.month - 1)];
    ++date.month;
  }
  return date;
}

int DayOfYearOf(const Year& year, int month, int day) {
  const auto lengths = MonthLengths(year.leap);
  int dayOfYear = day;
  for (int m = 1; m < month; ++m)
    dayOfYear += lengths[static_cast<std::size_t>(m - 1)];
  return dayOfYear;
}

std::string IsoDate(const Year& year, int dayOfYear) {
  const MonthDay date = MonthDayOf(year, dayOfYear);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year.year % 10000, date.month, date.day);
  return text;
}

std::string ReadDayRecord(const Year& year, int book, int dayOfYear) {
  return ReadDayRecords(year, book, dayOfYear, dayOfYear).front();
}

std::vector<std::string> ReadDayRecords(const Year& year, int book, int from, int to) {
  std::vector<std::string> records;
  records.reserve(static_cast<std::size_t>(to - from + 1));
  platform::RecordFile file;
  int openNumber = 0;
  for (int day = from; day <= to; ++day) {
    const store::DayLocation where = store::LocateDay(book, day, year.leap);
    const std::string path = year.dataPath + store::DataFileName(where.fileNumber);
    int rc = platform::io::Ok;
    if (where.fileNumber != openNumber) {
      file.Close();
      rc = file.Open(path, false);
      openNumber = where.fileNumber;
    }
    std::string record(store::kRecordSize, ' ');
    if (rc == platform::io::Ok) rc = file.Seek(where.record - 1);
    if (rc == platform::io::Ok) rc = file.Read(record.data());
    if (rc != platform::io::Ok) {
      Fail("cannot read " + Printable(path) + " for " + IsoDate(year, day) + ": " + ResultText(rc));
    }
    records.push_back(std::move(record));
  }
  return records;
}

} // namespace cli
