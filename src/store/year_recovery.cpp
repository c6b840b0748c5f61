/*
 * Start-up clean-up of what an interrupted run leaves, and the check that a year is whole.
 * Temporary files are known by a prefix followed by "<pid>.<serial>". They are deleted only when
 * that process no longer exists, and the directory is synced after any deletion succeeds.
 * CheckWholeYear runs three tests in order and reports the first that fails as a YearFault: the
 * formatting mark, short day files, then a first page from another year.
 */
#include "store/year_recovery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "store/config_lookup.h"
#include "store/data_year.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "store/startup_config.h"

namespace store {

namespace {

// "<digits>.<digits>" and nothing else; pid gets the first number.
bool PidAndSerial(const std::string& rest, long& pid) {
  const auto dot = rest.find('.');
  // Refused: a dot first (no pid), a dot last (no serial), or more than nine pid digits, which
  // keeps stol in range. "1234.7" gives pid 1234; "12.3.4" fails below on its second dot.
  if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size() || dot > 9) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i != dot && (rest[i] < '0' || rest[i] > '9')) return false;
  }
  pid = std::stol(rest.substr(0, dot));
  return true;
}

} // namespace

bool IsOwnTempName(const std::string& name, long& pid) {
  const std::string probe = "pivextst.";
  // rfind at position 0 is a prefix test.
  if (name.rfind(probe, 0) == 0) return PidAndSerial(name.substr(probe.size()), pid);
  for (int book = 1; book <= 3; ++book) {
    const std::string prefix = std::string(".") + IndexFileName(book) + ".";
    if (name.rfind(prefix, 0) == 0) return PidAndSerial(name.substr(prefix.size()), pid);
  }
  return false;
}

void RecoverConfigDirectories(const std::string& configFile) {
  // The given start-up file and the user's own; empty names are skipped and a shared directory is
  // swept once.
  const std::vector<std::string> files = {configFile, UserStartupConfig()};
  std::vector<std::string> directories;
  for (const std::string& file : files) {
    if (file.empty()) continue;
    const std::string dir = platform::DirectoryOf(file) + "/";
    if (std::find(directories.begin(), directories.end(), dir) == directories.end())
      directories.push_back(dir);
  }
  // configFile's own name is included because it need not be kConfigFileName.
  const std::vector<std::string> bases = {kConfigFileName, platform::NameOf(configFile),
                                          kSettingsFileName};
  for (const std::string& dir : directories) {
    bool removed = false;
    for (const std::string& name : platform::RegularFileNames(dir)) {
      for (const std::string& base : bases) {
        const std::string prefix = "." + base + ".";
        long pid = 0;
        if (name.rfind(prefix, 0) != 0 || !PidAndSerial(name.substr(prefix.size()), pid) ||
            platform::ProcessExists(pid)) {
          continue;
        }
        removed |= platform::DeleteFile(dir + name) == platform::io::Ok;
        // Stops at the first matching prefix, so one file is never deleted twice.
        break;
      }
    }
    // The sync makes the removals last only when at least one delete succeeded.
    if (removed) platform::SyncDirectory(dir);
  }
}

void RecoverDataDirectory(const std::string& dataPath) {
  // The journal is replayed before the temporary files are removed.
  store::ReplayRecordJournal(dataPath);
  bool removed = false;
  for (const std::string& name : platform::RegularFileNames(dataPath)) {
    long pid = 0;
    if (!IsOwnTempName(name, pid) || platform::ProcessExists(pid)) continue;
    removed |= platform::DeleteFile(dataPath + name) == platform::io::Ok;
  }
  if (removed) platform::SyncDirectory(dataPath);
}

std::string IncompleteYearFile(const std::string& dataPath, int year) {
  const int leap = store::LeapFlag(year);
  const int firstHalf = store::FirstHalfDays(leap);
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber) {
    // Odd-numbered files hold the first half's days and even ones the rest of the 365 + leap days.
    const int needed = fileNumber % 2 == 1 ? firstHalf : 365 + leap - firstHalf;
    platform::RecordFile file;
    std::int64_t records = 0;
    int rc = file.Open(dataPath + store::DataFileName(fileNumber), false);
    if (rc == platform::io::Ok) rc = file.RecordCount(records);
    file.Close();
    // A file that cannot be opened or counted is reported like a short one.
    if (rc != platform::io::Ok || records < needed) return store::DataFileName(fileNumber);
  }
  return {};
}

namespace {

// 0 Sunday .. 6 Saturday, of a Gregorian date.
int WeekdayOf(int year, int month, int day) {
  static constexpr std::array<int, 12> kShift = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February are counted with the year before, as this weekday formula needs.
  if (month < 3) --year;
  return (year + year / 4 - year / 100 + year / 400 + kShift[static_cast<std::size_t>(month - 1)] +
          day) %
         7;
}

// The header of record 1 of a day file; empty when it cannot be read.
std::string FirstHeader(const std::string& path) {
  platform::RecordFile file;
  std::array<char, platform::kRecordSize> record{};
  int rc = file.Open(path, false);
  if (rc == platform::io::Ok) rc = file.Read(record.data());
  file.Close();
  // An unreadable record gives "", which fails both of FileOfAnotherYear's tests, so that file is
  // reported.
  if (rc != platform::io::Ok) return {};
  return std::string(record.data(), static_cast<std::size_t>(kHeaderWidth));
}

} // namespace

bool FormattingUnfinished(const std::string& dataPath) {
  return platform::FileExists(dataPath + kFormattingMarkName);
}

std::string FileOfAnotherYear(const std::string& dataPath, int year) {
  static constexpr std::array<const char*, 7> kWeekdays = {
      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // For a year whose July 1 is a Wednesday this is "Wednesday     July 1 ", matched against the
  // start of each second-half header.
  const std::string julyFirst =
      std::string(kWeekdays[static_cast<std::size_t>(WeekdayOf(year, 7, 1))]) + "     July 1 ";
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber) {
    const std::string header = FirstHeader(dataPath + DataFileName(fileNumber));
    const bool own = fileNumber % 2 == 1 ? YearOfHeader(header) == year
                                         : header.compare(0, julyFirst.size(), julyFirst) == 0;
    if (!own) return DataFileName(fileNumber);
  }
  return {};
}

YearFault CheckWholeYear(const std::string& dataPath, int year) {
  // The mark is checked first, so a formatting stopped half-way is reported whatever the file
  // sizes. An empty file field means the directory itself.
  if (FormattingUnfinished(dataPath))
    return {"YEAR INCOMPLETE", "", "was not formatted to the end (re-run VSK)"};
  if (std::string file = IncompleteYearFile(dataPath, year); !file.empty())
    return {"YEAR INCOMPLETE", file, "lacks days of the year (re-run VSK)"};
  if (std::string file = FileOfAnotherYear(dataPath, year); !file.empty())
    return {"YEAR MIXED", file, "is not of the year " + std::to_string(year) + " (re-run VSK)"};
  return {};
}

} // namespace store
