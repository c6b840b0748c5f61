// calnew2.cfg files of arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config_invariants.h"

// libFuzzer calls this once per input; a broken invariant is printed, and abort makes the fuzzer
// keep the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::ConfigInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "config invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
