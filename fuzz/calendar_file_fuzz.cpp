// Calendar display files of arbitrary bytes, with today anywhere in the year.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "calendar_file_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::CalendarInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "calendar invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
