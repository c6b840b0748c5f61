// The command-line mode against its yardsticks, on a full year (every day of every book holds
// ten entries): "kal agenda" against starting /bin/true, "kal search" over one book against
// "grep -c -i" over the same text, and "kal export --format json" of all three books.
// Wall-clock medians of repeated runs of the real programs, taking turns; output goes to
// /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "store/record_layout.h"
#include "timing.h"

extern char** environ;

namespace {

using bench::Median;

namespace fs = std::filesystem;

// Runs argv with standard output and error sent to /dev/null; false when it did not end with 0
// (or 1, the "nothing found" of a search). cpuMs: the child's user and system time.
bool RunQuietly(const std::vector<std::string>& argv, double* cpuMs = nullptr) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (cpuMs != nullptr) {
    *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

struct Timing {
  double wallMs = -1;        // median wall-clock time of the runs
  double cpuMs = -1;         // median user + system time
  std::vector<double> walls; // each round's, in round order
};

// The commands take turns, one run each a round, so that each sees the load the others saw in
// its round: a ratio is the median of the rounds' ratios, not of medians taken minutes apart.
std::vector<Timing> MeasureInTurns(const std::vector<std::vector<std::string>>& commands,
                                   int rounds) {
  std::vector<Timing> timings(commands.size());
  std::vector<std::vector<double>> cpus(commands.size());
  for (int r = 0; r < rounds; ++r) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      double cpu = 0;
      const auto start = std::chrono::steady_clock::now();
      if (!RunQuietly(commands[c], &cpu)) {
        std::printf("  failed: %s %s\n", commands[c][0].c_str(),
                    commands[c].size() > 1 ? commands[c][1].c_str() : "");
        return {};
      }
      timings[c].walls.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      cpus[c].push_back(cpu);
    }
  }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    timings[c].wallMs = Median(timings[c].walls);
    timings[c].cpuMs = Median(cpus[c]);
  }
  return timings;
}

// The median over the rounds of a's wall time to b's.
double RatioInTurns(const Timing& a, const Timing& b) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < a.walls.size() && r < b.walls.size(); ++r)
    ratios.push_back(a.walls[r] / b.walls[r]);
  return ratios.empty() ? -1 : Median(ratios);
}

void Report(const char* what, const Timing& t, const std::string& note = "") {
  std::printf("  %-34s %7.2f ms wall  %7.2f ms cpu  %s\n", what, t.wallMs, t.cpuMs, note.c_str());
}

std::string Ratio(const char* label, double ratio, const char* goal) {
  char text[96];
  std::snprintf(text, sizeof text, "(%s %.2f; goal %s)", label, ratio, goal);
  return text;
}

std::string EntryText(std::mt19937& random) {
  const char* const what[] = {"Dentist Dr. Miller", "Team meeting, budget", "Lunch with Mum",
                              "Call the bank",      "Birthday of Anna",     "Gym",
                              "Train to Leeds",     "Car service, garage",  "Water the plants",
                              "Review of Q3 plans", "Pay electricity bill", "Book club"};
  const char* const times[] = {"", "08:30 ", "10:00 ", "12:30 ", "15:15 "};
  return std::string(times[random() % std::size(times)]) + what[random() % std::size(what)];
}

// Every day of every book gets ten entries; the text of the appointments book also goes to a
// plain text file, one entry a line, for grep.
void FillYear(const std::string& dir, int year, const std::string& textFile) {
  std::mt19937 random(2026);
  const int leap = store::LeapFlag(year);
  std::ofstream text(textFile, std::ios::binary);
  for (int file = 1; file <= 6; ++file) {
    const std::string path = dir + store::DataFileName(file);
    std::fstream data(path, std::ios::in | std::ios::out | std::ios::binary);
    const int records = file % 2 == 1 ? store::FirstHalfDays(leap) : 184;
    for (int r = 1; r <= records; ++r) {
      std::string record(store::kRecordSize, ' ');
      data.seekg(static_cast<std::streamoff>(r - 1) * store::kRecordSize);
      data.read(record.data(), store::kRecordSize);
      std::array<std::string, 13> entries;
      for (int i = 1; i <= 10; ++i) {
        const std::string entry = EntryText(random);
        entries[static_cast<std::size_t>(i)] = store::FitWidth(entry, 50);
        if (file <= 2) text << entry << "\n";
      }
      const std::string filled = store::EncodeRecord(record.substr(0, 80), 10, entries);
      data.seekp(static_cast<std::streamoff>(r - 1) * store::kRecordSize);
      data.write(filled.data(), store::kRecordSize);
    }
  }
}

} // namespace

int main(int, char** argv) {
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const std::string kal = (build / "kal").string();
  const std::string vsk = (build / "VSK").string();
  const fs::path work = fs::temp_directory_path() / ("kal-cli-bench." + std::to_string(getpid()));
  fs::create_directories(work / "y");
  const std::string dir = (work / "y").string() + "/";
  if (!RunQuietly({vsk, "--year", "2026", "--yes", "--dir", dir})) {
    std::printf("%s: VSK failed\n", argv[0]);
    return 1;
  }
  const std::string textFile = (work / "appointments.txt").string();
  FillYear(dir, 2026, textFile);
  setenv("KAL_TODAY", "2026-03-10", 1);

  constexpr int kRuns = 101;
  const std::vector<Timing> t =
      MeasureInTurns({{"/bin/true"},
                      {kal, "--version"},
                      {kal, "agenda", "--dir", dir},
                      {kal, "search", "dentist", "--dir", dir},
                      {kal, "search", "(dentist or bank) and not 10:00", "--dir", dir},
                      {"/bin/grep", "-c", "-i", "dentist", textFile},
                      {kal, "export", "--format", "json", "--dir", dir},
                      {kal, "export", "--format", "ics", "--dir", dir}},
                     kRuns);
  if (t.empty()) return 1;
  const Timing &truth = t[0], &version = t[1], &agenda = t[2], &search = t[3], &boolean = t[4],
               &grep = t[5], &json = t[6], &ics = t[7];

  std::printf("cli_speed: a full year (3 books x 365 days x 10 entries), median of %d rounds,\n"
              "  the commands taking turns; ratios are medians of each round's ratio\n",
              kRuns);
  Report("/bin/true", truth);
  Report("kal --version (the start alone)", version,
         Ratio("wall / /bin/true", RatioInTurns(version, truth), "~1"));
  Report("kal agenda (today)", agenda,
         Ratio("wall / /bin/true", RatioInTurns(agenda, truth), "<= 2"));
  Report("kal search dentist (one book)", search);
  Report("kal search, 3-term Boolean", boolean);
  Report("grep -c -i dentist (same text)", grep,
         Ratio("search / grep", RatioInTurns(search, grep), "<= 1"));
  Report("kal export --format json (all)", json,
         Ratio("wall / /bin/true", RatioInTurns(json, truth), "<= 1.5"));
  Report("kal export --format ics (all)", ics,
         Ratio("wall / /bin/true", RatioInTurns(ics, truth), "<= 1.5"));
  fs::remove_all(work);
  return 0;
}
