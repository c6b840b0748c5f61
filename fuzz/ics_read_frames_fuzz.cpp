// Payloads of arbitrary bytes, read as kal-read-ics reads a request and kal an answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ics_read_frames_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::IcsReadFramesInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "ics_read_frames invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
