// Boolean line search against a plain substring search over one book's year of lines
// (366 days of 10 lines), as the search driver runs them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "sample_entries.h"
#include "search/boolean_query.h"

namespace {

long heapAllocations = 0;

constexpr int kLines = 3660;
constexpr int kPasses = 200;

// Entry lines of the kind a diary holds, lower-cased and blank-filled to 50 characters.
std::vector<std::string> YearOfLines() {
  const char* const times[] = {"", "", "08:30 ", "10:00 ", "12:30 ", "15:15 ", "19:00 "};
  const char* const tails[] = {"", "", "", " - moved", " (cancelled)", " again", " with Tom"};
  std::mt19937 random(3660);
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) {
    std::string line = std::string(times[random() % std::size(times)]) +
                       bench::kSampleEntries[random() % std::size(bench::kSampleEntries)] +
                       tails[random() % std::size(tails)];
    for (char& c : line) {
      if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    line.resize(50, ' ');
    lines.push_back(line);
  }
  return lines;
}

template <typename Pass> double BestNanosecondsPerLine(Pass pass) {
  double best = 1e30;
  for (int i = 0; i < kPasses; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / kLines);
  }
  return best;
}

} // namespace

void* operator new(std::size_t size) {
  ++heapAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
  const std::vector<std::string> lines = YearOfLines();
  const char* request = "(dentist or doctor or clinic) and not cancelled or (meeting and (budget "
                        "or review)) or birthday or (lunch and (mum or friday)) or bank";
  search::CompileQuery(request);
  if (search::query.QueryStatus != 0) {
    std::printf("request rejected: %s\n", request);
    return 1;
  }
  search::query.CurrentSearchLine.reserve(64);

  int booleanHits = 0;
  const long allocationsBefore = heapAllocations;
  const double booleanNs = BestNanosecondsPerLine([&] {
    booleanHits = 0;
    for (const std::string& line : lines) {
      search::query.CurrentSearchLine = line;
      booleanHits += search::EvaluateQuery(search::LineTermTest);
    }
  });
  const long booleanAllocations = heapAllocations - allocationsBefore;

  int plainHits = 0;
  const std::string_view term = "dentist";
  const double plainNs = BestNanosecondsPerLine([&] {
    plainHits = 0;
    for (const std::string& line : lines) {
      plainHits += std::string_view(line).find(term) != std::string_view::npos;
    }
  });

  std::printf("search_eval: %d lines of 50 characters, best of %d passes\n", kLines, kPasses);
  std::printf("  request:   %s\n", request);
  std::printf("  compiled:  %s (%zu characters, %c = last term letter)\n",
              search::query.CompiledQuery.c_str(), search::query.CompiledQuery.size(),
              search::query.LastTermLetter);
  std::printf("  boolean, 12 terms:       %8.1f ns per line  (%d hits, %ld heap allocations in "
              "%d passes)\n",
              booleanNs, booleanHits, booleanAllocations, kPasses);
  std::printf("  plain substring search:  %8.1f ns per line  (%d hits)\n", plainNs, plainHits);
  std::printf("  a whole book:            %8.2f ms boolean, %.3f ms plain\n",
              booleanNs * kLines / 1e6, plainNs * kLines / 1e6);
  return 0;
}
