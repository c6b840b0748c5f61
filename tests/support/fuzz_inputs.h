// The inputs the fuzzers have kept, for replaying them as ordinary tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct KeptInput {
  std::filesystem::path path;
  std::string bytes;
};

// Every input kept for a fuzz target: its seeds (fuzz/seeds/<target>) and the inputs that once
// broke an invariant (fuzz/regressions/<target>). Hidden files are not inputs.
std::vector<KeptInput> KeptFuzzInputs(const std::string& target);

}  // namespace testing_support
