// Every input the fuzzers of this part have kept (their seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/day_record_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("day_record", fuzzing::DayRecordInvariantViolation);
}
