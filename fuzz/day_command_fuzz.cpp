// Keys of arbitrary bytes typed at the day page prompt.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "day_command_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::DayCommandInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "day command invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
