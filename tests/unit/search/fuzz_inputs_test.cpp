// Every input the fuzzer has kept (its seeds, and any input that once broke an invariant)
// replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/query_invariants.h"
#include "fuzz_inputs.h"

TEST(QueryFuzzInputs, KeepEveryInvariant) {
  const auto inputs = testing_support::KeptFuzzInputs("query");
  for (const testing_support::KeptInput& input : inputs)
    EXPECT_EQ(fuzzing::QueryInvariantViolation(input.bytes), "") << input.path;
  EXPECT_GT(inputs.size(), 0u) << "no fuzz inputs found under " << KAL_SOURCE_DIR;
}
