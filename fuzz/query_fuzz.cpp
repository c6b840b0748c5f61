// Boolean search requests and the text they are tested against, from arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "query_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::QueryInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "query invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
