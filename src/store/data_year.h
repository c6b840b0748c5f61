// The year of a data set: characters 2 to 5 of the General List header (record 1 of
// calendy.dat).
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace store {

// The year in a General List header; 0 when those characters are no year.
int YearOfHeader(std::string_view header);

// Reads record 1 of directory + "calendy.dat". 0 with year set, or a DOS result code; a file
// shorter than the first half of its year, or a header that holds no year, is FileNotFound.
int ReadDataYear(const std::string& directory, int& year);
// The same through calendar, that "calendy.dat" open already, which stays open.
int ReadDataYear(platform::RecordFile& calendar, int& year);

} // namespace store
