// A whole-year search of one book (366 days of 10 entries) from the day loop's point of view:
// every record read from disk, tested and its hits listed, with the keyboard looked at as the
// terminal does it (a poll); each figure as the median ratio to the plain search run just
// before it, and
// grep -c -i over the same lines fed to it through a pipe.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "heap_count.h"
#include "platform/backend.h"
#include "sample_entries.h"
#include "search/boolean_query.h"
#include "search/search_listing.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/date_tables.h"
#include "store/record_layout.h"
#include "timing.h"

namespace {

using bench::Median;

constexpr int kYear = 2028; // a leap year: 366 days, 3,660 entries
constexpr int kRuns = 21;

void WriteBook(const std::string& dir, const std::vector<std::string>& entries) {
  const int leap = store::LeapFlag(kYear);
  for (int half = 1; half <= 2; ++half) {
    std::ofstream out(dir + store::DataFileName(half), std::ios::binary | std::ios::trunc);
    const int first = half == 1 ? 1 : store::FirstHalfDays(leap) + 1;
    const int last = half == 1 ? store::FirstHalfDays(leap) : 365 + leap;
    for (int day = first; day <= last; ++day) {
      std::array<std::string, 13> slots;
      for (int i = 1; i <= 10; ++i)
        slots[static_cast<std::size_t>(i)] =
            store::FitWidth(entries[static_cast<std::size_t>((day - 1) * 10 + i - 1)], 50);
      const std::string header =
          day == 1 ? store::FitWidth(" " + std::to_string(kYear), 80) : std::string(80, ' ');
      out << store::EncodeRecord(header, 10, slots);
    }
  }
}

void NoBrowsing(int& key) { key = ' '; }

// The full screen's backend as far as a search sees it: the screen goes nowhere, and a look at
// the keyboard is a poll of the terminal, as the terminal backend makes it.
class PollingBackend : public platform::Backend {
public:
  PollingBackend() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PollingBackend() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Present(const platform::ScreenImage&, int, int, bool) override {}
  bool WaitInput(int timeoutMs) override {
    ++checks;
    pollfd fd{fds_[0], POLLIN, 0};
    ::poll(&fd, 1, timeoutMs);
    return false;
  }
  void Bell() override {}
  long checks = 0;

private:
  int fds_[2];
};
PollingBackend* keyboard = nullptr;

struct Timing {
  long allocations = 0;
  int hits = 0;
  long keyboardChecks = 0;
};

// The search's own state as SearchBook sets it, then the day loop alone, once; its time in ms.
double TimeDayLoop(int mode, const std::string& request, Timing& t) {
  search::options.BooleanMode = mode;
  if (mode != 0) search::CompileQuery(request);
  search::run = {};
  search::run.Book = 1;
  search::run.LastDay = 366;
  search::run.SecondHalf = 183;
  search::run.SaveBooleanMode = mode;
  search::hits = {};
  search::hits.PageFirstHit = -18;
  const long before = heapAllocations;
  keyboard->checks = 0;
  const auto start = std::chrono::steady_clock::now();
  search::RunDayLoop(1, request, NoBrowsing);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  t.allocations = heapAllocations - before;
  t.hits = search::hits.SearchHitCount;
  t.keyboardChecks = keyboard->checks;
  return took.count();
}

// grep -c -i word with the lines written into its standard input; the count it printed.
double TimeGrep(const std::string& text, const std::string& word, int& count) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(in[1]);
      ::close(out[0]);
      ::execlp("grep", "grep", "-c", "-i", word.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(in[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    char buffer[64] = {};
    const ssize_t got = ::read(out[0], buffer, sizeof buffer - 1);
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    count = got > 0 ? std::atoi(buffer) : -1;
    ms.push_back(took.count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

} // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kal-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<std::string> entries = bench::SampleYear(3660);
  WriteBook(dir.string() + "/", entries);
  std::string text;
  for (const std::string& entry : entries)
    text += store::FitWidth(entry, 50) + "\n";

  auto backend = std::make_unique<PollingBackend>();
  keyboard = backend.get();
  platform::SetBackend(std::move(backend));
  shell::startup.DataPath = dir.string() + "/";
  shell::startup.DataYear = kYear;
  shell::startup.LeapFlag = 1;
  store::SetMonthLengths(1);
  commands::nav.FileKind = "appointments";

  std::printf("search_year: one book of %d, 3,660 entries, the day loop alone, median of %d\n",
              kYear, kRuns);
  const struct {
    const char* name;
    int mode;
    const char* request;
    const char* grepWord;
  } cases[] = {
      {"plain, one word", 0, "dentist", "dentist"},
      {"plain, no hit", 0, "zebra", "zebra"},
      {"line boolean, 12 terms", 1,
       "(dentist or doctor or clinic) and not cancelled or (meeting and (budget or review)) or "
       "birthday or (lunch and (mum or friday)) or bank",
       nullptr},
  };
  // The cases take turns, run by run, so that each ratio to the plain search compares runs
  // made under the same load; the median of those ratios is the figure.
  constexpr std::size_t kCases = std::size(cases);
  std::array<Timing, kCases> timing;
  std::array<std::vector<double>, kCases> ms, ratio;
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t c = 0; c < kCases; ++c) {
      ms[c].push_back(TimeDayLoop(cases[c].mode, cases[c].request, timing[c]));
      ratio[c].push_back(ms[c].back() / ms[0].back());
    }
  }
  for (std::size_t i = 0; i < kCases; ++i) {
    const auto& c = cases[i];
    const Timing& t = timing[i];
    std::printf("  %-24s %7.3f ms  %.2fx the plain search  %4d hits  %ld keyboard checks  %ld heap "
                "allocations in the last run\n",
                c.name, Median(ms[i]), Median(ratio[i]), t.hits, t.keyboardChecks, t.allocations);
    if (c.grepWord != nullptr) {
      int count = 0;
      const double grepMs = TimeGrep(text, c.grepWord, count);
      std::printf("  %-24s %7.3f ms  %4d lines (grep -c -i, fed through a pipe)\n", "", grepMs,
                  count);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
