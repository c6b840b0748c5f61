// What a start spends on the topic indexes of a full year (3 books of 365 pages of 10 entries,
// 50 topics in each book's index): each index read, and the catch-up that brings it up to date
// with the pages, skipped while the mark says they match. As a ratio to the same start with
// empty indexes (no topics), measured in the same run.
//   bench_startup_indexes [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formatter/batch_run.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "sample_entries.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/date_tables.h"
#include "store/index_mark.h"
#include "store/record_layout.h"
#include "timing.h"
#include "topics/index_catch_up.h"
#include "topics/index_file.h"

namespace fs = std::filesystem;

namespace {

using bench::Median;
using bench::WallMs;

// Every page of every book full of sample entries.
void FillYear(const std::string& path) {
  const std::vector<std::string> texts = bench::SampleYear(3 * 365 * 10);
  std::size_t next = 0;
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber) {
    platform::RecordFile file;
    file.Open(path + store::DataFileName(fileNumber), true);
    std::int64_t count = 0;
    file.RecordCount(count);
    std::string records(static_cast<std::size_t>(count) * store::kRecordSize, ' ');
    file.ReadMany(records.data(), count);
    for (std::int64_t r = 0; r < count; ++r) {
      std::array<std::string, 13> entries;
      for (int i = 1; i <= 10; ++i)
        entries[static_cast<std::size_t>(i)] = store::FitWidth(texts[next++ % texts.size()], 50);
      const std::size_t at = static_cast<std::size_t>(r) * store::kRecordSize;
      records.replace(at, store::kRecordSize,
                      store::EncodeRecord(records.substr(at, store::kHeaderWidth), 10, entries));
    }
    file.Seek(0);
    file.WriteMany(records.data(), count);
    file.Close();
  }
}

// The start's index work: each book's index read, then the catch-up of the three.
void StartIndexes() {
  for (int book = 1; book <= 3; ++book) {
    shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)] = false;
    topics::LoadIndex(book);
  }
  topics::CatchUpIndexes();
}

} // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  const fs::path dir =
      fs::temp_directory_path() / ("kal-bench-start." + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = dir.string() + "/";
  std::FILE* sink = std::fopen("/dev/null", "w");
  formatter::BatchOptions options =
      formatter::ParseArguments({"--year", "2027", "--yes", "--dir", path});
  if (formatter::RunBatch(options, sink, sink) != 0) return 1;
  std::fclose(sink);
  FillYear(path);
  platform::UseHeadless();
  shell::startup.DataPath = path;
  shell::startup.DataYear = 2027;
  shell::startup.LeapFlag = 0;
  store::SetMonthLengths(0);

  // 50 topics a book, every one of them words the pages hold or lack.
  std::string fifty;
  for (int t = 0; t < 50; ++t) {
    fifty += t < 18 ? bench::kSampleEntries[t] : "topic " + std::to_string(t);
    fifty += "\r\n\r\n";
  }
  const auto writeIndexes = [&](const std::string& text) {
    for (int book = 1; book <= 3; ++book)
      platform::WriteFileReplacing(path + store::IndexFileName(book), text);
  };

  std::vector<double> empty, full, fullFirst;
  for (int r = 0; r < runs; ++r) {
    writeIndexes("");
    store::UnmarkIndexesCurrent(path);
    StartIndexes(); // the first start on these indexes makes the mark
    empty.push_back(WallMs(StartIndexes));
    writeIndexes(fifty);
    store::UnmarkIndexesCurrent(path);
    fullFirst.push_back(WallMs(StartIndexes)); // no mark: every page read
    full.push_back(WallMs(StartIndexes));      // the mark made by the start before
  }
  std::printf("startup_indexes: 3 books of 365 full pages, median of %d\n", runs);
  std::printf("  empty indexes (anchor)              %7.3f ms\n", Median(empty));
  std::printf("  50 topics a book, indexes marked    %7.3f ms  %.2fx the anchor\n", Median(full),
              Median(full) / Median(empty));
  std::printf("  50 topics a book, no mark (catch-up)%7.3f ms  %.2fx the anchor\n",
              Median(fullFirst), Median(fullFirst) / Median(empty));
  fs::remove_all(dir);
  return 0;
}
