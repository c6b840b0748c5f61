// The directory screen's listing of a directory of 10,000 files up to its first page of names,
// next to `ls` listing the same directory into /dev/null (the anchor, run in the same process).
//   bench_directory_listing [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

using bench::Median;
using bench::WallMs;

constexpr int kFiles = 10'000;
constexpr std::size_t kFirstPage = 13;

void RunLs(const std::string& dir) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::FILE* null = std::freopen("/dev/null", "w", stdout);
    (void)null;
    ::execlp("ls", "ls", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  const fs::path dir = fs::temp_directory_path() / ("kal-bench-dir." + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int i = 0; i < kFiles; ++i)
    std::ofstream(dir / ("file" + std::to_string(i * 7919 % kFiles) + ".txt")) << "x";
  const std::string path = dir.string() + "/";

  // Each listing is paired with the `ls` run just before it, so that the ratio compares runs
  // made under the same load; the median of those ratios is the figure.
  std::vector<double> listing, ls, ratio;
  std::size_t shown = 0;
  for (int i = 0; i < runs; ++i) {
    ls.push_back(WallMs([&] { RunLs(path); }));
    listing.push_back(WallMs([&] {
      std::vector<std::string> names;
      // As the directory screen asks: its first page sorted, the rest later.
      platform::ListDirectory(path, names, kFirstPage);
      std::string page;
      for (std::size_t n = 0; n < std::min(kFirstPage, names.size()); ++n)
        page += names[n];
      shown = page.size();
    }));
    ratio.push_back(listing.back() / ls.back());
  }
  const double anchor = Median(ls);
  const double mine = Median(listing);
  std::printf("directory_listing: %d files to the first page of names, median of %d\n", kFiles,
              runs);
  std::printf("  ls DIR >/dev/null (anchor)  %7.3f ms\n", anchor);
  std::printf("  directory screen listing    %7.3f ms  %.2fx ls, median of paired runs  (%.2fx of "
              "the medians; %zu bytes of names)\n",
              mine, Median(ratio), mine / anchor, shown);
  fs::remove_all(dir);
  return 0;
}
