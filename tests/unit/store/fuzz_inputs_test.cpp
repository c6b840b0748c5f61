// Every input the fuzzers of this part have kept (their seeds, and any that once broke an
// invariant) replayed as an ordinary test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../../../fuzz/day_record_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  struct Target {
    const char* name;
    std::string (*violation)(std::string_view);
  };
  const Target targets[] = {
      {"day_record", fuzzing::DayRecordInvariantViolation},
  };
  for (const Target& target : targets) {
    const auto inputs = testing_support::KeptFuzzInputs(target.name);
    for (const testing_support::KeptInput& input : inputs)
      EXPECT_EQ(target.violation(input.bytes), "") << input.path;
    EXPECT_GT(inputs.size(), 0u) << "no fuzz inputs for " << target.name;
  }
}
