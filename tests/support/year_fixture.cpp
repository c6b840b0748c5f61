/*
 * Builds year data files in the 580-byte record layout: an 80-byte header followed by two 250-byte
 * blocks. WriteYearFile lays down fresh records, and WriteWholeYear and WriteBookYear decide how
 * many each file needs. PutDayEntries rewrites one record in place through the store's encoder,
 * and RecordOf reads one back. WriteBookYear and PutDayEntries take the year and leap flag from
 * shell::startup, so a test sets them before calling either. OtherWriter forks a child that holds
 * an exclusive flock on calendy.dat until the parent closes a pipe.
 */
#include "year_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "state/disk_check_state.h"
#include "state/shell_state.h"
#include "store/record_layout.h"

namespace testing_support {

std::string GeneralListHeader(int year) {
  return store::FitWidth(" " + std::to_string(year) + " General List  (appoint)", 80);
}

std::string JulyFirstHeader(int year) {
  static const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  const std::chrono::weekday weekday{
      std::chrono::sys_days{std::chrono::year{year} / std::chrono::July / std::chrono::day{1}}};
  return store::FitWidth(std::string(kWeekdays[weekday.c_encoding()]) + "     July 1 (appoint)",
                         80);
}

void WriteYearFile(const std::string& directory, const std::string& fileName, int year,
                   int records) {
  std::ofstream out(directory + fileName, std::ios::binary | std::ios::trunc);
  // 80 + 250 + 250 = 580, the record size that RecordOf and PutDayEntries step by.
  const std::string emptyBlock = store::FitWidth(store::EndMarker, 250);
  // A file whose name ends in "z.dat" is taken as a second half, whose first record is July 1.
  const bool secondHalf = fileName.ends_with("z.dat");
  for (int r = 1; r <= records; ++r) {
    // Only record 1 gets a titled header; every later one is "day n" by its record number.
    const std::string header = r > 1        ? store::FitWidth("day " + std::to_string(r), 80)
                               : secondHalf ? JulyFirstHeader(year)
                                            : GeneralListHeader(year);
    out << header << emptyBlock << emptyBlock;
  }
}

void WriteWholeYear(const std::string& directory, int year) {
  // Gregorian rule: 2000 is a leap year, 1900 is not.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  for (int file = 1; file <= 6; ++file) {
    // Odd-numbered files are first halves with 181 records (182 in a leap year) and even ones
    // second halves with 184, so a pair makes 365 or 366.
    WriteYearFile(directory, store::DataFileName(file), year,
                  file % 2 == 1 ? (leap ? 182 : 181) : 184);
  }
}

void UseYearDirectory(const TempDir& directory, int year) {
  WriteWholeYear(directory.str(), year);
  shell::startup.DataPath = directory.str();
  shell::startup.DataYear = year;
  // The disk-check directory follows the data path.
  dialogue::diskCheck.DiskCheckDirectory = shell::startup.DataPath;
}

void WriteBookYear(const TempDir& directory, int book) {
  // The leap flag is used as a day count here: the second half gets 365 + leap minus the first
  // half's days.
  const int leap = shell::startup.LeapFlag;
  WriteYearFile(directory.str(), store::DataFileName(2 * book - 1), shell::startup.DataYear,
                store::FirstHalfDays(leap));
  WriteYearFile(directory.str(), store::DataFileName(2 * book), shell::startup.DataYear,
                365 + leap - store::FirstHalfDays(leap));
}

void PutDayEntries(const TempDir& directory, int book, int dayOfYear,
                   const std::vector<std::string>& entries) {
  const store::DayLocation at = store::LocateDay(book, dayOfYear, shell::startup.LeapFlag);
  std::array<std::string, 13> slots;
  // Entries fill slots 1 to 10; slot 0 and slots 11 and 12 stay empty, and entries beyond the
  // tenth are dropped.
  for (std::size_t i = 0; i < entries.size() && i < 10; ++i)
    slots[i + 1] = store::FitWidth(entries[i], 50);
  const std::string path = directory.str() + store::DataFileName(at.fileNumber);
  // The header is taken from the record now on disk, so the day keeps its title; the count is
  // capped at ten like the slots.
  const std::string record =
      store::EncodeRecord(RecordOf(path, at.record).substr(0, 80),
                          static_cast<int>(std::min<std::size_t>(entries.size(), 10)), slots);
  // in|out opens the existing file without truncating it, so only this record changes.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // Records are numbered from 1, so record n starts at byte (n - 1) * 580.
  file.seekp(static_cast<std::streamoff>(at.record - 1) * 580);
  file.write(record.data(), static_cast<std::streamsize>(record.size()));
}

std::string RecordOf(const std::string& path, int record) {
  const std::string bytes = FileBytes(path);
  const std::size_t offset = static_cast<std::size_t>(record - 1) * 580;
  // A file too short for the whole record gives an empty string rather than part of one.
  if (bytes.size() < offset + 580) return {};
  return bytes.substr(offset, 580);
}

OtherWriter::OtherWriter(const std::string& directory) {
  // ready tells the parent the lock is held; release keeps the child waiting until the parent
  // closes it.
  int ready[2], release[2];
  if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(release[1]); // the parent's close is then the end of the file
    const int fd = ::open((directory + "calendy.dat").c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    char byte = 'x';
    // The byte is written only after flock returns, so the parent's read below ends once the lock
    // is held.
    [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
    // Blocks until the parent's end of release closes; the lock goes away when the process ends.
    n = ::read(release[0], &byte, 1);
    ::_exit(0);
  }
  pid_ = pid;
  release_ = release[1];
  ::close(release[0]);
  char byte;
  // Waiting here means the constructor returns with the year already held.
  [[maybe_unused]] ssize_t n = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  ::close(ready[1]);
}

OtherWriter::~OtherWriter() {
  // Closing release ends the child's wait, and waitpid reaps it, so the lock is gone when the
  // destructor returns.
  if (release_ >= 0) ::close(release_);
  if (pid_ > 0) ::waitpid(static_cast<pid_t>(pid_), nullptr, 0);
}

} // namespace testing_support
