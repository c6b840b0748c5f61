// Every input the fuzzer of the import has kept (its seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/ics_import_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("ics_import", fuzzing::IcsImportInvariantViolation);
}
