// Text files of arbitrary bytes, laid out page by page as the viewer shows them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "text_layout_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::TextLayoutInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "text layout invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
