// Small year data sets on disk for tests, and a stand-in for the end of the program.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace testing_support {

// A General List header (" 2027 General List  (appoint)") padded to 80.
std::string GeneralListHeader(int year);

// A July 1 header of the year ("Wednesday     July 1 (appoint)") padded to 80.
std::string JulyFirstHeader(int year);

// Writes records fresh records (record 1: a General List header in a first-half file, a July 1
// header in a second-half one; the others "day n") into directory/fileName; the blocks hold the end
// marker, as a freshly formatted year has them.
void WriteYearFile(const std::string& directory, const std::string& fileName, int year,
                   int records);

// The six day files of a whole year, each with the records the year needs (kal refuses a
// year that lacks any of its days).
void WriteWholeYear(const std::string& directory, int year);

// Makes directory the data disk of a test: the six fresh day files of year, the data
// path and year set as start-up would set them, and the disk-check file taken from it.
void UseYearDirectory(const TempDir& directory, int year = 2027);

// Both year files of book (1..3) in directory, fresh, for the data year and leap flag of
// shell::startup; the data path is left to UseYearDirectory.
void WriteBookYear(const TempDir& directory, int book);

// Writes a day of a book's year (day of year 1..365+leap) in place with the given entries
// (at most ten, blank-filled to 50); its header stays.
void PutDayEntries(const TempDir& directory, int book, int dayOfYear,
                   const std::vector<std::string>& entries);

// One 580-byte record of a file (empty when the file is too short).
std::string RecordOf(const std::string& path, int record);

// Another process holding the year in directory ("/"-ended) as a kal would, until the object
// goes.
class OtherWriter {
public:
  explicit OtherWriter(const std::string& directory);
  ~OtherWriter();
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;
  long pid() const { return pid_; }

private:
  long pid_ = -1;
  int release_ = -1; // closing it lets the process end
};

} // namespace testing_support
