// Year headers (record 1 of calendy.dat) of arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "year_header_invariants.h"

// libFuzzer calls this with each generated input. The bytes are viewed in place as a string_view,
// without copying, and handed to the header check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::YearHeaderInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "year header invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
