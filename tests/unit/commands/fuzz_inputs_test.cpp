// Every input the fuzzers of this part have kept (their seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/day_command_invariants.h"
#include "../../../fuzz/navigation_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("navigation", fuzzing::NavigationInvariantViolation);
  testing_support::ExpectKeptInputsHold("day_command", fuzzing::DayCommandInvariantViolation);
}
