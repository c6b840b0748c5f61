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
  int rc = file.Open(directory + store::DataFileName(1), false);
  if (rc != platform::io::Ok) return rc;
  std::string record(store::kRecordSize, ' ');
  std::int64_t records = 0;
  rc = file.Seek(0);
  if (rc == platform::io::Ok) rc = file.Read(record.data());
  if (rc == platform::io::Ok) rc = file.RecordCount(records);
  file.Close();
  if (rc == platform::io::ReadError) return platform::io::FileNotFound;
  if (rc != platform::io::Ok) return rc;
  const int found = YearOfHeader(record);
  // The first half of the year must all be there, or a later day would be missing.
  if (found <= 0 || records < store::FirstHalfDays(store::LeapFlag(found))) {
    return platform::io::FileNotFound;
  }
  year = found;
  return platform::io::Ok;
}

} // namespace store
