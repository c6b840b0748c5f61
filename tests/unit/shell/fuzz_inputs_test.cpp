// Every input the fuzzers of this part have kept (their seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/config_invariants.h"
#include "../../../fuzz/year_header_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("config", fuzzing::ConfigInvariantViolation);
  testing_support::ExpectKeptInputsHold("year_header", fuzzing::YearHeaderInvariantViolation);
}
