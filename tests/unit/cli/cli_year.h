// A small year on disk for the command-line tests, and a way to run a subcommand in process.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace cli_testing {

struct Outcome {
  int code = 0;
  std::string out;
  std::string err;
};

// A formatted year 2026 (all six files, fresh records) in its own directory; the working
// directory is another empty directory, with no calnew2.cfg, and HOME and XDG_CONFIG_HOME
// point into it.
class CliYear {
public:
  CliYear();
  ~CliYear();
  std::string dir() const { return data.str(); }
  std::string FilePath(const std::string& name) const { return data.str() + name; }
  // Rewrites the record of day (1..365) in book (1..3) with a header and entries.
  void PutDay(int book, int day, const std::string& header,
              const std::vector<std::string>& entries);
  // Runs kal with these arguments (after "kal"); the data directory is given with --dir right
  // after the subcommand unless withDir is false.
  Outcome Kal(std::vector<std::string> arguments, bool withDir = true);

  testing_support::TempDir data;
  testing_support::TempDir work;

private:
  testing_support::WorkingDirectory inWork{work};
  std::string savedHome, savedConfigHome;
};

// A day record as the day page saves it: the header, then each entry fitted to its 50 columns.
std::string Record(const std::string& header, const std::vector<std::string>& entries);
// Record number record (1-based) of one of the year's files, as it stands on disk.
std::string StoredRecord(const CliYear& year, const std::string& file, int record);

} // namespace cli_testing
