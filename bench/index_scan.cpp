// The index utility's "all" rebuild: 50 topics over a full year of one book (366 day records
// read from the two year files), beside grep -c -i of one topic over the same entry text.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "sample_entries.h"
#include "state/index_utility_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "topics/topic_scan.h"

namespace {

// The leap flag and day count set below must agree with this year, or the scan would expect
// another number of day records than were written.
constexpr int kYear = 2028; // a leap year: 366 days
constexpr int kPasses = 50;

// Writes the two appointment files, ten entries a day; returns the entry text, one per line.
std::string WriteYear(const std::string& dir) {
  // A fixed seed gives the same entries on every run.
  std::mt19937 random(366);
  std::string text;
  // Days up to firstHalf go to the first year file and the rest to the second.
  const int firstHalf = store::FirstHalfDays(1);
  std::ofstream first(dir + store::DataFileName(1), std::ios::binary);
  std::ofstream second(dir + store::DataFileName(2), std::ios::binary);
  for (int day = 1; day <= 366; ++day) {
    std::array<std::string, 13> entries;
    for (int e = 1; e <= 10; ++e) {
      // The hour is 8 to 17, so random() % 10 == 2 gives "10:00 " before a sample entry.
      std::string line = std::to_string(8 + random() % 10) + ":00 " +
                         bench::kSampleEntries[random() % std::size(bench::kSampleEntries)];
      // Only slots 1 to 10 are filled; the rest of the array stays empty.
      entries[static_cast<std::size_t>(e)] = store::FitWidth(line, 50);
      text += line + "\n";
    }
    // Only the first day's header carries the list title; each header is blank-filled to 80
    // characters.
    const std::string header = store::FitWidth(day == 1 ? " 2028 General List" : "day", 80);
    (day <= firstHalf ? first : second) << store::EncodeRecord(header, 10, entries);
  }
  return text;
}

// Takes the fastest pass, the one least disturbed by other load, instead of a median.
template <typename Pass> double BestMilliseconds(Pass pass, int passes) {
  double best = 1e30;
  for (int i = 0; i < passes; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

} // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kal-bench-index." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = dir.string() + "/";
  const std::string text = WriteYear(path);
  const std::string textFile = path + "entries.txt";
  std::ofstream(textFile) << text;

  // The scan reads its directory, year and leap flag from this startup state, so these must match
  // the files written above.
  shell::startup.DataPath = path;
  shell::startup.DataYear = kYear;
  shell::startup.LeapFlag = 1;
  topics::BookIndex& index = topics::state.Books[0];
  index.TopicCount = topics::kMaxTopics;
  // The first 15 topics are words that occur in the sample entries, and the rest are phrases that
  // are never found.
  for (int t = 1; t <= topics::kMaxTopics; ++t) {
    // The everyday words of the entries first, then words that occur nowhere.
    static const char* const words[] = {"dentist", "doctor", "meeting", "budget", "lunch",
                                        "bank",    "anna",   "clinic",  "gym",    "leeds",
                                        "garage",  "book",   "plants",  "mum",    "review"};
    index.IndexTopic[static_cast<std::size_t>(t)] =
        t <= 15 ? words[t - 1] : "topic number " + std::to_string(t);
  }

  bool ok = true;
  const double scanMs = BestMilliseconds(
      [&] { ok = ok && topics::ScanYear(1, topics::kChoiceAll, nullptr) == topics::ScanEnd::Done; },
      kPasses);
  int marks = 0;
  // The day marks are summed once, after the last pass, as a check that the scan found something.
  for (unsigned char m : index.TopicDayMap)
    marks += m;

  // Run through a shell, so the shell's start and grep's start are both counted in its time.
  const std::string grep = "grep -c -i dentist " + textFile + " > /dev/null";
  const double grepMs = BestMilliseconds([&] { (void)std::system(grep.c_str()); }, 10);

  std::printf("index_scan: \"all\" over %d days x 10 entries, 50 topics, best of %d passes\n", 366,
              kPasses);
  std::printf("  rebuild of 50 topics:           %8.2f ms  (%d day marks%s)\n", scanMs, marks,
              ok ? "" : ", SCAN FAILED");
  std::printf("  grep -c -i of one topic (text): %8.2f ms  (process start included)\n", grepMs);
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
