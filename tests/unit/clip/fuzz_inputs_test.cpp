// Every input the text layout fuzzer has kept (its seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include "../../../fuzz/text_layout_invariants.h"
#include "fuzz_inputs.h"

TEST(TextLayoutFuzzInputs, KeepEveryInvariant) {
  const auto inputs = testing_support::KeptFuzzInputs("text_layout");
  for (const testing_support::KeptInput& input : inputs)
    EXPECT_EQ(fuzzing::TextLayoutInvariantViolation(input.bytes), "") << input.path;
  EXPECT_GT(inputs.size(), 0u) << "no fuzz inputs found under " << KAL_SOURCE_DIR;
}
