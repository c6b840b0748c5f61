// What must hold for the first record's header of any bytes: the year read is 0 (none) or the
// four digits after the first character, as written.
#pragma once

#include <string>
#include <string_view>

#include "store/data_year.h"

namespace fuzzing {

inline std::string YearHeaderInvariantViolation(std::string_view input) {
  const int year = store::YearOfHeader(input);
  if (year == 0) return "";
  if (year < 0 || year > 9999 || input.size() < 5) return "year out of range";
  for (char c : input.substr(1, 4)) {
    if (c < '0' || c > '9') return "year from a header without four digits";
  }
  if (std::to_string(year + 10000).substr(1) != input.substr(1, 4)) return "digits misread";
  return "";
}

} // namespace fuzzing
