// Navigation commands of arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "navigation_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::NavigationInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "navigation invariant broken: %s\n", problem.c_str());
    // It aborts rather than returning nonzero because libFuzzer treats an abort as a crash and
    // saves the input that caused it for replay.
    std::abort();
  }
  return 0;
}
