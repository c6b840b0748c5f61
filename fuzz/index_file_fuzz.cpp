// Topic index files of arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "index_file_invariants.h"

// libFuzzer calls this once per input. A broken invariant is printed and then aborts, which the
// fuzzer records as a crashing input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::IndexInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "index invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
