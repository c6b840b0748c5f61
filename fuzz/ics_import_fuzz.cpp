// iCalendar files of arbitrary bytes, read as kal import reads them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ics_import_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      fuzzing::IcsImportInvariantViolation({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "ics_import invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
