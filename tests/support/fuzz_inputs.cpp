/*
 * Collects the bytes of every kept fuzz input of a target from the source tree and replays them
 * through a test's checker as gtest expectations, one per input.
 */
#include "fuzz_inputs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace testing_support {

std::vector<KeptInput> KeptFuzzInputs(const std::string& target) {
  namespace fs = std::filesystem;
  std::vector<KeptInput> inputs;
  for (const char* kept : {"/fuzz/seeds/", "/fuzz/regressions/"}) {
    const fs::path dir = std::string(KAL_SOURCE_DIR) + kept + target;
    // A target may have seeds and no regressions, or the other way round; a missing directory is
    // skipped.
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      // Read in binary so the checker gets the bytes unchanged; inputs come in directory iteration
      // order.
      inputs.push_back({entry.path(), std::string{std::istreambuf_iterator<char>(file), {}}});
    }
  }
  return inputs;
}

void ExpectKeptInputsHold(const std::string& target,
                          std::string (*violation)(std::string_view input)) {
  const auto inputs = KeptFuzzInputs(target);
  for (const KeptInput& input : inputs)
    EXPECT_EQ(violation(input.bytes), "") << input.path;
  // Without this check, a misspelt target would find no directory and pass with nothing checked.
  EXPECT_GT(inputs.size(), 0u) << "no fuzz inputs for " << target;
}

} // namespace testing_support
