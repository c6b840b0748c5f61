#include "platform/zeroed_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Table = std::vector<unsigned char, platform::ZeroedPages<unsigned char>>;

// A table of a size that ends inside a page: made all zeros, cleared again after it was
// written (its last, partly used page too), and written again after that.
TEST(ZeroedPages, ATableStartsAndIsClearedAllZeros) {
  Table table(3 * 4096 + 1966);
  EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](unsigned char c) { return c == 0; }));
  std::fill(table.begin(), table.end(), 7);
  platform::ZeroedPages<unsigned char>::Zero(table.data(), table.capacity());
  EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](unsigned char c) { return c == 0; }));
  table.back() = 1;
  table[5000] = 2;
  EXPECT_EQ(std::count(table.begin(), table.end(), 0), static_cast<long>(table.size()) - 2);
}

} // namespace
