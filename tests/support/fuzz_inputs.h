// The inputs the fuzzers have kept, for replaying them as ordinary tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct KeptInput {
  std::filesystem::path path;
  std::string bytes;
};

// Every input kept for a fuzz target: its seeds (fuzz/seeds/<target>) and the inputs that once
// broke an invariant (fuzz/regressions/<target>). Hidden files are not inputs.
std::vector<KeptInput> KeptFuzzInputs(const std::string& target);

// Replays every kept input of target through violation ("" when the invariants hold), failing
// the test for each one that breaks them, and when there are none at all.
void ExpectKeptInputsHold(const std::string& target,
                          std::string (*violation)(std::string_view input));

} // namespace testing_support
