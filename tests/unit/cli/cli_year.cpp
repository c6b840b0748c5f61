/*
 * Sets up and tears down the CliYear fixture: a formatted 2026 on disk, a pinned clock and a home
 * directory kept apart from the user's. The constructor resets program state, writes the six data
 * files, fixes the clock at 2026-03-10 09:00 and points HOME and XDG_CONFIG_HOME into the work
 * directory. The destructor undoes the clock and the environment. PutDay patches one record in
 * place, Record builds the bytes a record should hold, and StoredRecord reads what one holds. Kal
 * runs the command line in process and captures its exit code and both output streams.
 */
#include "cli_year.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "cli/calendar_reader.h"
#include "cli/cli_run.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "program_state.h"
#include "store/record_layout.h"
#include "year_fixture.h"

namespace cli_testing {

CliYear::CliYear() {
  testing_support::ResetProgramState();
  const char* names[] = {"calendy.dat",  "calendz.dat", "journaly.dat",
                         "journalz.dat", "newsy.dat",   "newsz.dat"};
  // Even indexes are the first-half files (181 records: January to June of a non-leap year) and
  // odd ones the second half (184 records: July to December).
  for (int file = 0; file < 6; ++file)
    testing_support::WriteYearFile(data.str(), names[file], 2026, file % 2 == 0 ? 181 : 184);
  platform::DateTime today;
  today.year = 2026;
  today.month = 3;
  today.day = 10;
  today.hour = 9;
  platform::SetClock(today);
  // Both values are saved before they are overwritten so the destructor can put them back; an
  // unset variable is saved as an empty string.
  if (const char* home = std::getenv("HOME")) savedHome = home;
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) savedConfigHome = config;
  setenv("HOME", work.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (work.str() + "config").c_str(), 1);
  cli::UseReaderProgram(KAL_READ_ICS); // import and sync run here, far from kal's directory
}

CliYear::~CliYear() {
  platform::SetClock(std::nullopt);
  setenv("HOME", savedHome.c_str(), 1);
  // An empty saved value means the variable was unset or empty, so it is removed rather than set
  // to an empty string.
  if (savedConfigHome.empty()) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
  }
}

void CliYear::PutDay(int book, int day, const std::string& header,
                     const std::vector<std::string>& entries) {
  // Slot 0 stays empty and the entries fill slots 1 onward, so a day takes at most 12 entries.
  // Unlike Record, PutDay writes each text unfitted.
  std::array<std::string, 13> slots;
  for (std::size_t i = 0; i < entries.size(); ++i)
    slots[i + 1] = entries[i];
  const std::string record = store::EncodeRecord(header, static_cast<int>(entries.size()), slots);
  const store::DayLocation where = store::LocateDay(book, day, 0);
  // The file is opened for reading and writing without truncation, so only the bytes of this one
  // record change.
  std::fstream file(FilePath(store::DataFileName(where.fileNumber)),
                    std::ios::in | std::ios::out | std::ios::binary);
  // Record numbers are 1-based, so record 5 starts at 4 * kRecordSize.
  file.seekp(static_cast<std::streamoff>(where.record - 1) * store::kRecordSize);
  file.write(record.data(), static_cast<std::streamsize>(record.size()));
}

std::string Record(const std::string& header, const std::vector<std::string>& entries) {
  std::array<std::string, 13> slots;
  for (std::size_t i = 0; i < entries.size(); ++i)
    slots[i + 1] = store::FitWidth(entries[i], 50);
  return store::EncodeRecord(header, static_cast<int>(entries.size()), slots);
}

std::string StoredRecord(const CliYear& year, const std::string& file, int record) {
  // Returns at most kRecordSize bytes, starting where that record's slot begins.
  return testing_support::FileBytes(year.FilePath(file))
      .substr(static_cast<std::size_t>(record - 1) * store::kRecordSize, store::kRecordSize);
}

Outcome CliYear::Kal(std::vector<std::string> arguments, bool withDir) {
  // The data directory goes right after the subcommand; {"export", "--format", "ics"} becomes
  // {"kal", "export", "--dir", dir, "--format", "ics"}. With no arguments, no --dir is added.
  if (withDir && !arguments.empty()) arguments.insert(arguments.begin() + 1, {"--dir", dir()});
  arguments.insert(arguments.begin(), "kal");
  std::vector<char*> argv;
  // argv points into the strings of arguments, so arguments must stay unchanged until Run returns;
  // the trailing null matches the argv that main receives.
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  Outcome outcome;
  // Both streams are captured before Run starts, so everything it prints lands in outcome rather
  // than in the test log.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.code = cli::Run(static_cast<int>(arguments.size()), argv.data());
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

} // namespace cli_testing
