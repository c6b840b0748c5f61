// Byte streams from a terminal, decoded into keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "key_decoder_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::KeyDecoderInvariantViolation({reinterpret_cast<const char*>(data), size});
  // A non-empty text names the broken invariant. It goes to stderr before the abort, so the crash
  // report says which decoder rule failed.
  if (!problem.empty()) {
    std::fprintf(stderr, "key decoder invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
