// Day records of arbitrary bytes, decoded and encoded again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "day_record_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::DayRecordInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "day record invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
