// One year of a kal sync: the year's entries, the vdir's files of that year and the state the
// last sync of the two left, brought in step. The caller holds the year's lock.
#pragma once

#include <string>
#include <vector>

#include "cli/sync_plan.h"
#include "cli/vdir.h"
#include "cli/year_data.h"

namespace cli {

// The vdir as read once for every year: each readable file with all the entries it stands
// for, whatever their year and book, and the files that could not be read.
struct VdirNow {
  std::vector<SyncFile> files;
  std::vector<VdirProblem> skipped;
};
VdirNow ReadVdirNow(const std::string& vdir, const std::vector<Year>& years);

struct SyncOptions {
  std::string vdir;       // absolute, no final "/"
  std::vector<int> books; // the books synced
  bool journalAsEvents = false;
  bool dryRun = false;
};

struct YearSynced {
  SyncCounts counts;
  int notPlaced = 0; // entries that found no room on their page
};

// Plans and, unless a dry run, carries out the sync of year: kal's pages first, then the vdir's
// files, then the state (statePath), so that a run stopped anywhere leaves what the next run
// matches by content instead of doubling. Fail()s on the first thing that cannot be read or
// written.
YearSynced SyncYear(const Year& year, const VdirNow& now, const SyncOptions& options,
                    const std::string& statePath);

} // namespace cli
