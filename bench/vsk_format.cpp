// How long formatting a year takes, next to writing the same bytes by copying the files.
//   bench_vsk_format [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "formatter/batch_run.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

using bench::Median;

// Wall and CPU time of one measured call, both in milliseconds.
struct Times {
  double wallMs, cpuMs;
};

// Reads the steady clock and std::clock around the work; CPU ms come from clock ticks, e.g. 25,000
// ticks at a CLOCKS_PER_SEC of 1,000,000 give 25 ms.
template <typename F> Times Measure(F&& work) {
  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  work();
  const std::clock_t cpu1 = std::clock();
  const auto wall1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(wall1 - wall0).count(),
          1000.0 * static_cast<double>(cpu1 - cpu0) / CLOCKS_PER_SEC};
}

} // namespace

int main(int argc, char** argv) {
  // Defaults to 21 runs and clamps to at least 1, so Median always has a value to pick; a
  // non-numeric argument parses as 0 and becomes 1.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const fs::path root = fs::temp_directory_path() / ("vsk_bench_" + std::to_string(::getpid()));
  const fs::path formatted = root / "formatted";
  const fs::path copied = root / "copied";
  fs::create_directories(formatted);
  fs::create_directories(copied);

  // Both of the batch format's output streams go to /dev/null, so printing costs stay out of the
  // timing.
  std::FILE* sink = std::fopen("/dev/null", "w");
  const formatter::BatchOptions options = formatter::ParseArguments(
      {"--year", "2024", "--yes", "--force", "--dir", formatted.string()});
  std::vector<double> formatWall, formatCpu, copyWall, copyCpu;
  std::uintmax_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    const Times f = Measure([&] {
      // A failed format aborts rather than timing a partial year.
      if (formatter::RunBatch(options, sink, sink) != 0) std::abort();
    });
    formatWall.push_back(f.wallMs);
    formatCpu.push_back(f.cpuMs);
    // Reset each run, so the printed size is one copy of the directory, not a sum over runs.
    bytes = 0;
    const Times c = Measure([&] {
      // Copies whatever the format left in the directory, so both timings write the same bytes.
      for (const auto& e : fs::directory_iterator(formatted)) {
        fs::copy_file(e.path(), copied / e.path().filename(), fs::copy_options::overwrite_existing);
        bytes += e.file_size();
      }
    });
    copyWall.push_back(c.wallMs);
    copyCpu.push_back(c.cpuMs);
  }
  std::fclose(sink);
  fs::remove_all(root);

  std::printf("vsk_format: a leap year (%ju bytes in 10 files), median of %d runs\n", bytes, runs);
  std::printf("  VSK batch format   %7.2f ms wall  %7.2f ms CPU\n", Median(formatWall),
              Median(formatCpu));
  std::printf("  plain file copy    %7.2f ms wall  %7.2f ms CPU\n", Median(copyWall),
              Median(copyCpu));
  return 0;
}
