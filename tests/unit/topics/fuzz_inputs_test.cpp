// Every index file the fuzzer has kept (its seeds, and any that once broke an invariant)
// replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/index_file_invariants.h"
#include "fuzz_inputs.h"

TEST(IndexFileFuzzInputs, KeepEveryInvariant) {
  const auto inputs = testing_support::KeptFuzzInputs("index_file");
  for (const testing_support::KeptInput& input : inputs)
    EXPECT_EQ(fuzzing::IndexInvariantViolation(input.bytes), "") << input.path;
  EXPECT_GT(inputs.size(), 0u) << "no fuzz inputs found under " << KAL_SOURCE_DIR;
}
