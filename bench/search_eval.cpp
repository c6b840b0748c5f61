// The Boolean line search and the plain search, per line and over a whole book read from its
// year files the way the search's day loop reads them, next to grep over the same text.
//
// Figures only: nothing here passes or fails. grep runs as its own process, its count read
// through a pipe (with its output on /dev/null it would stop at the first match).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "heap_count.h"
#include "platform/files.h"
#include "sample_entries.h"
#include "search/boolean_query.h"
#include "search/term_automaton.h"
#include "store/record_layout.h"

namespace {

constexpr int kDays = 366; // a leap year: 182 days in the first file, 184 in the second
constexpr int kLines = kDays * 10;
constexpr int kPasses = 200;
constexpr int kGrepCopies = 100; // grep's per-line figure is taken over this many copies

const char* const kRequest = "(dentist or doctor or clinic) and not cancelled or (meeting and "
                             "(budget or review)) or birthday or (lunch and (mum or friday)) or "
                             "bank";
const char* const kGrepWords =
    "dentist|doctor|clinic|cancelled|meeting|budget|review|birthday|lunch|mum|friday|bank";
const char* const kPlainWord = "dentist";

// Entry lines of the kind a diary holds, as typed (mixed case), blank-filled to 50 characters.
std::vector<std::string> YearOfLines() {
  std::vector<std::string> lines = bench::SampleYear(kLines);
  for (std::string& line : lines)
    line.resize(50, ' ');
  return lines;
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return text;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

template <typename Pass> double BestSeconds(int passes, Pass pass) {
  double best = 1e30;
  for (int i = 0; i < passes; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

// Runs a command, reads what it prints through a pipe; the best wall time of a few runs.
double BestCommandSeconds(const std::string& command, std::string& output) {
  return BestSeconds(7, [&] {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
      output += buffer;
    pclose(pipe);
    while (!output.empty() && output.back() == '\n')
      output.pop_back();
  });
}

// The two year files of the appointments book, 10 entries a day.
void WriteBook(const std::string& dir, const std::vector<std::string>& lines) {
  const int leap = 1;
  for (int file = 1; file <= 2; ++file) {
    std::ofstream out(dir + store::DataFileName(file), std::ios::binary | std::ios::trunc);
    for (int day = 1; day <= kDays; ++day) {
      if (store::LocateDay(1, day, leap).fileNumber != file) continue;
      std::array<std::string, 13> entries;
      for (int i = 1; i <= 10; ++i)
        entries[static_cast<std::size_t>(i)] =
            lines[static_cast<std::size_t>((day - 1) * 10 + i - 1)];
      out << store::EncodeRecord("day " + std::to_string(day), 10, entries);
    }
  }
}

// One book searched as the day loop does it: each year file read in one go into one buffer,
// each entry slot up to the end of the list evaluated in one pass over its text.
int SearchBook(const std::string& dir) {
  static std::string records;
  int hits = 0;
  for (int file = 1; file <= 2; ++file) {
    platform::RecordFile data;
    if (data.Open(dir + store::DataFileName(file), false) != platform::io::Ok) return -1;
    std::int64_t count = 0;
    data.RecordCount(count);
    records.resize(static_cast<std::size_t>(count) * store::kRecordSize);
    if (data.ReadMany(records.data(), count) != platform::io::Ok) return -1;
    data.Close();
    for (std::int64_t r = 0; r < count; ++r) {
      const std::string_view record =
          std::string_view(records).substr(static_cast<std::size_t>(r) * store::kRecordSize);
      for (int slot = 0; slot < 10; ++slot) {
        const std::string_view text =
            record.substr(static_cast<std::size_t>(store::kHeaderWidth + slot * store::kSlotWidth),
                          store::kSlotWidth);
        if (text.find_first_not_of(' ') == std::string_view::npos) break;
        hits += search::EvaluateQuery(search::TermsIn(text));
      }
    }
  }
  return hits;
}

} // namespace

int main() {
  const std::vector<std::string> lines = YearOfLines();
  std::vector<std::string> lowered;
  for (const std::string& line : lines)
    lowered.push_back(Lowered(line));
  search::query.CurrentSearchLine.reserve(64);

  // The search's way: every term found in one pass over the line as typed.
  auto perLine = [&](const char* request, int& hits, long& allocations) {
    search::CompileQuery(request);
    const long before = heapAllocations;
    const double seconds = BestSeconds(kPasses, [&] {
      hits = 0;
      for (const std::string& line : lines)
        hits += search::EvaluateQuery(search::TermsIn(line));
    });
    allocations = heapAllocations - before;
    return seconds / kLines * 1e9;
  };
  // Term by term over the lower-cased line, each term searched for on its own.
  auto perTerm = [&](const char* request) {
    search::CompileQuery(request);
    return BestSeconds(kPasses,
                       [&] {
                         for (const std::string& line : lowered) {
                           search::query.CurrentSearchLine = line;
                           search::EvaluateQuery(search::LineTermTest);
                         }
                       }) /
           kLines * 1e9;
  };
  int booleanHits = 0, plainHits = 0;
  long booleanAllocations = 0, plainAllocations = 0;
  const double booleanNs = perLine(kRequest, booleanHits, booleanAllocations);
  const double termByTermNs = perTerm(kRequest);
  const double plainNs = perLine(kPlainWord, plainHits, plainAllocations);
  if (search::query.QueryStatus != 0) return 1;

  // The same text for grep: the year once, and many copies for a per-line figure.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kal-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string dirText = dir.string() + "/";
  {
    std::ofstream once(dirText + "year.txt"), many(dirText + "many.txt");
    for (const std::string& line : lines)
      once << line << '\n';
    for (int copy = 0; copy < kGrepCopies; ++copy)
      for (const std::string& line : lines)
        many << line << '\n';
  }
  // grep in the locale it is given and in the C locale, where -i folds bytes, as this program
  // does; the first is the slower one wherever the locale is UTF-8.
  struct GrepFigures {
    double booleanNs, plainNs, yearMs;
    std::string booleanCount, plainCount;
  };
  auto grepRun = [&](const std::string& locale) {
    GrepFigures g;
    auto grep = [&](const std::string& options, const std::string& file, std::string& count) {
      return BestCommandSeconds(locale + "grep -c " + options + " < '" + dirText + file + "'",
                                count);
    };
    // Per line: the run over many copies less the run over one, so that starting the process
    // is not counted as searching.
    std::string ignored;
    const std::string words = std::string("-i -E '") + kGrepWords + "'";
    const std::string plain = std::string("-i ") + kPlainWord;
    const double extraLines = static_cast<double>(kLines) * (kGrepCopies - 1);
    const double year = grep(words, "year.txt", ignored);
    g.yearMs = year * 1e3;
    g.booleanNs = (grep(words, "many.txt", g.booleanCount) - year) / extraLines * 1e9;
    g.plainNs = (grep(plain, "many.txt", g.plainCount) - grep(plain, "year.txt", ignored)) /
                extraLines * 1e9;
    return g;
  };
  const GrepFigures asGiven = grepRun("");
  const GrepFigures cLocale = grepRun("LC_ALL=C ");

  WriteBook(dirText, lines);
  search::CompileQuery(kRequest);
  int bookHits = 0;
  SearchBook(dirText); // the files in the page cache, as after the first search
  const long before = heapAllocations;
  const double bookMs = BestSeconds(50, [&] { bookHits = SearchBook(dirText); }) * 1e3;
  const long bookAllocations = heapAllocations - before;
  std::filesystem::remove_all(dir);

  const char* locale = std::getenv("LC_ALL");
  if (locale == nullptr || *locale == '\0') locale = std::getenv("LANG");
  std::printf("search_eval: %d lines of 50 characters (one book, a leap year)\n", kLines);
  std::printf("  request: %s\n", kRequest);
  std::printf("  compiled: %s\n", search::query.CompiledQuery.c_str());
  std::printf("  grep matches any of the 12 words: %s lines (locale %s), %s (C)\n",
              asGiven.booleanCount.c_str(), locale ? locale : "unset",
              cLocale.booleanCount.c_str());
  std::printf(
      "per line (best of %d passes; grep: one process over %d copies of the year less one over "
      "one copy):\n",
      kPasses, kGrepCopies);
  std::printf("                      %10s %12s %10s %10s %10s\n", "kal", "grep locale", "grep C",
              "kal/grep", "kal/grepC");
  std::printf("  boolean, 12 terms:  %7.1f ns %9.1f ns %7.1f ns %10.2f %10.2f  (%d hits, %ld heap "
              "allocations)\n",
              booleanNs, asGiven.booleanNs, cLocale.booleanNs, booleanNs / asGiven.booleanNs,
              booleanNs / cLocale.booleanNs, booleanHits, booleanAllocations);
  std::printf("  term by term:       %7.1f ns %9.1f ns %7.1f ns %10.2f %10.2f  (each term "
              "searched for on its own)\n",
              termByTermNs, asGiven.booleanNs, cLocale.booleanNs, termByTermNs / asGiven.booleanNs,
              termByTermNs / cLocale.booleanNs);
  std::printf("  plain \"%s\":    %7.1f ns %9.1f ns %7.1f ns %10.2f %10.2f  (%d hits, %ld heap "
              "allocations)\n",
              kPlainWord, plainNs, asGiven.plainNs, cLocale.plainNs, plainNs / asGiven.plainNs,
              plainNs / cLocale.plainNs, plainHits, plainAllocations);
  std::printf("a whole book (best of 50; grep best of 7, its count read through a pipe):\n");
  std::printf("  day loop over the two year files, 12 terms: %7.3f ms  (%d hits; %ld heap "
              "allocations in 51 searches, none per line)\n",
              bookMs, bookHits, bookAllocations);
  std::printf("  grep -c -i -E over the same lines as text:  %7.3f ms (locale), %.3f ms (C)\n",
              asGiven.yearMs, cLocale.yearMs);
  return 0;
}
