/*
 * Reads the data set's year from record 1 of calendy.dat. YearOfHeader reads the four characters
 * after the first as decimal digits. ReadDataYear opens the file or uses one already open, and
 * accepts the year only if the file holds at least that year's first-half days.
 */
#include "store/data_year.h"

#include <cstdint>

#include "platform/files.h"
#include "store/record_layout.h"

namespace store {

int YearOfHeader(std::string_view header) {
  if (header.size() < 5) return 0;
  int year = 0;
  for (char c : header.substr(1, 4)) {
    if (c < '0' || c > '9') return 0;
    year = year * 10 + (c - '0');
  }
  return year;
}

int ReadDataYear(const std::string& directory, int& year) {
  platform::RecordFile file;
  const int rc = file.Open(directory + store::DataFileName(1), false);
  return rc == platform::io::Ok ? ReadDataYear(file, year) : rc;
}

int ReadDataYear(platform::RecordFile& calendar, int& year) {
  char record[store::kRecordSize];
  std::int64_t records = 0;
  int rc = calendar.Seek(0);
  if (rc == platform::io::Ok) rc = calendar.Read(record);
  if (rc == platform::io::Ok) rc = calendar.RecordCount(records);
  // A failed read of the header or of the record count is reported as FileNotFound, just as a
  // missing file is.
  if (rc == platform::io::ReadError) return platform::io::FileNotFound;
  if (rc != platform::io::Ok) return rc;
  const int found = YearOfHeader(std::string_view(record, store::kRecordSize));
  // The first half of the year must all be there, or a later day would be missing.
  if (found <= 0 || records < store::FirstHalfDays(store::LeapFlag(found))) {
    return platform::io::FileNotFound;
  }
  year = found;
  return platform::io::Ok;
}

} // namespace store
