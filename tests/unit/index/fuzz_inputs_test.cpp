// Every index file the fuzzer has kept (its seeds, and any that once broke an invariant)
// replayed as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../../fuzz/index_file_invariants.h"

TEST(IndexFileFuzzInputs, KeepEveryInvariant) {
  namespace fs = std::filesystem;
  int replayed = 0;
  for (const char* kept : {"/fuzz/seeds/index_file", "/fuzz/regressions/index_file"}) {
    const fs::path dir = fs::path(KAL_SOURCE_DIR).string() + kept;
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string input{std::istreambuf_iterator<char>(file), {}};
      EXPECT_EQ(fuzzing::IndexInvariantViolation(input), "") << entry.path();
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "no fuzz inputs found under " << KAL_SOURCE_DIR;
}
