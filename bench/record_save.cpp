// What a day page save costs with its journal (journal entry written and flushed, record written
// in place and flushed), next to the bare write in place and flush (the anchor); what `kal add`
// costs as a program; and what bringing a book's index of 50 topics up to date with its pages
// costs at start.
//   bench_record_save [runs] [directory]   (the directory's filesystem is the one measured)
//
// kal add is measured three ways. Raw, as a shell runs it: fork, exec and exit included. Less
// /bin/true started alike: what any program's start costs here. And less `kal --version`
// started alike, in turns with it: kal's own start (a static program that maps its state and
// runs its constructors) is a figure of its own, met apart, and what is left is what kal add
// does beyond starting: its reads, the lock, the journaled save and the index. Starting any
// process costs here some sixteen anchors, so the raw figure can never come near the save;
// the add less kal's start can, and its goal is 2.5 anchors: the save's two flushes and little
// more. Beside it runs least_save (bench/least_save), the least program that saves a record with
// a journal: two writes and two flushes, nothing read, checked or locked. Its save less its own
// start is the floor for any program here, since two flushes made by a fresh process cost more
// than two made in a loop that has just flushed the same file.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formatter/batch_run.h"
#include "platform/files.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "timing.h"
#include "topics/index_catch_up.h"

namespace fs = std::filesystem;

namespace {

using bench::Median;
using bench::WallMs;

// kal add less kal's own start, in anchors: the save's two flushes and little more.
constexpr double kAddGoal = 2.5;

// A program run as a shell would run it (fork and exec, its output to /dev/null), waited for.
void RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const fs::path dir = base / ("kal-bench-save." + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = dir.string() + "/";
  std::FILE* sink = std::fopen("/dev/null", "w");
  formatter::BatchOptions options =
      formatter::ParseArguments({"--year", "2027", "--yes", "--dir", path});
  if (formatter::RunBatch(options, sink, sink) != 0) {
    std::fprintf(stderr, "bench_record_save: cannot format a year in %s\n", path.c_str());
    return 1;
  }
  std::fclose(sink);

  std::array<std::string, 13> entries;
  for (int i = 1; i <= 10; ++i)
    entries[static_cast<std::size_t>(i)] = store::FitWidth("topic" + std::to_string(i), 50);
  const std::string record = store::EncodeRecord(std::string(80, ' '), 10, entries);

  // The anchor, one 580-byte write in place and fsync of the same disk, taken between the
  // saves so that both see the same load.
  std::vector<double> journaled, bare, added, bareForAdd, started, versioned, leastSaved,
      leastStarted;
  for (int r = 0; r < runs; ++r) {
    journaled.push_back(WallMs([&] {
      platform::RecordFile file;
      file.Open(path + "journaly.dat", true);
      store::WriteRecordSafely(file, path, 3, 1 + r % 180, record);
    }));
    bare.push_back(WallMs([&] {
      platform::RecordFile file;
      file.Open(path + "journaly.dat", true);
      file.Seek(r % 180);
      file.Write(record.data());
      file.Flush();
      file.Close();
    }));
  }
  // kal add as a program, beside the program that sits next to this benchmark.
  const std::string kal = (fs::path(argv[0]).parent_path() / ".." / "kal").string();
  const bool haveKal = fs::exists(kal);
  const std::string least = (fs::path(argv[0]).parent_path() / "least_save").string();
  const std::string leastJournal = path + "least-journal", leastRecords = path + "least-records";
  fs::copy_file(path + "journaly.dat", leastRecords);
  std::string january(28 * store::kRecordSize, ' ');
  {
    platform::RecordFile file;
    file.Open(path + "calendy.dat", false);
    file.ReadMany(january.data(), 28);
  }
  for (int r = 0; haveKal && r < runs; ++r) {
    char date[16];
    std::snprintf(date, sizeof date, "2027-01-%02d", 1 + r % 28);
    added.push_back(WallMs([&] {
      RunProgram({kal, "add", "--dir", path, date, "Added by the benchmark"});
    }));
    started.push_back(WallMs([&] { RunProgram({"/bin/true"}); }));
    versioned.push_back(WallMs([&] { RunProgram({kal, "--version"}); }));
    leastSaved.push_back(WallMs([&] {
      RunProgram({least, leastJournal, leastRecords, std::to_string(r % 180)});
    }));
    leastStarted.push_back(WallMs([&] { RunProgram({least}); }));
    bareForAdd.push_back(WallMs([&] {
      platform::RecordFile file;
      file.Open(path + "journaly.dat", true);
      file.Seek(r % 180);
      file.Write(record.data());
      file.Flush();
      file.Close();
    }));
    // A page holds ten entries: January's pages are emptied again before they fill.
    if (r % (28 * 9) == 28 * 9 - 1) {
      platform::RecordFile file;
      file.Open(path + "calendy.dat", true);
      file.WriteMany(january.data(), 28);
      file.Close();
    }
  }

  // 50 topics, every one found on 180 pages: the index is rewritten on the first pass only.
  shell::startup.DataPath = path;
  shell::startup.LeapFlag = 0;
  auto& index = topics::state.Books[1];
  index.TopicCount = 50;
  for (int t = 1; t <= 50; ++t)
    index.IndexTopic[static_cast<std::size_t>(t)] = "topic" + std::to_string(t);
  std::vector<double> catchUp;
  for (int r = 0; r < runs; ++r)
    catchUp.push_back(WallMs([] { topics::CatchUpIndex(2); }));

  std::printf("record_save: %d runs in %s (anchor: one 580-byte write in place and fsync)\n", runs,
              base.c_str());
  std::printf("  anchor                      %7.3f ms\n", Median(bare));
  std::printf("  day page save with journal  %7.3f ms  %.2fx the anchor\n", Median(journaled),
              Median(journaled) / Median(bare));
  if (haveKal) {
    std::printf("  kal add (the program)       %7.3f ms  %.2fx the anchor (%.3f ms)\n",
                Median(added), Median(added) / Median(bareForAdd), Median(bareForAdd));
    std::printf("  /bin/true, started alike    %7.3f ms; kal add less it: %.2fx the anchor\n",
                Median(started), (Median(added) - Median(started)) / Median(bareForAdd));
    // Each turn's add less that turn's --version: a load that drifts during the runs falls
    // on both alike.
    std::vector<double> beyondStart;
    for (std::size_t i = 0; i < added.size(); ++i)
      beyondStart.push_back(added[i] - versioned[i]);
    std::printf("  kal --version, alike        %7.3f ms; kal add less it: %.2fx the anchor "
                "(goal %.1fx)\n",
                Median(versioned), Median(beyondStart) / Median(bareForAdd), kAddGoal);
    std::vector<double> leastBeyondStart;
    for (std::size_t i = 0; i < leastSaved.size(); ++i)
      leastBeyondStart.push_back(leastSaved[i] - leastStarted[i]);
    std::printf("  least_save less its start   %7.3f ms  %.2fx the anchor; kal add less its start "
                "%.2fx that\n",
                Median(leastBeyondStart), Median(leastBeyondStart) / Median(bare),
                Median(beyondStart) / Median(leastBeyondStart));
  }
  std::printf("index catch-up of a book, 50 topics: first %.2f ms, median %.2f ms\n", catchUp[0],
              Median(catchUp));
  fs::remove_all(dir);
  return 0;
}
