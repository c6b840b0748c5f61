// kal sync VDIR [--book B] [--years RANGE] [--journal-as events] [--dry-run]: the year, or the
// years of RANGE, and a vdir kept in step both ways. kal only reads and writes the vdir's files;
// vdirsyncer carries them to a server.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/sync_state.h"
#include "cli/sync_year.h"
#include "cli/vdir.h"
#include "cli/year_data.h"
#include "cli/year_writing.h"
#include "platform/files.h"
#include "platform/write_probe.h"

namespace cli {
namespace {

// The vdir's absolute path without a final "/", so one vdir has one state however it is named.
std::string VdirPath(const std::string& given) {
  // realpath resolves "~", "..", symlinks and trailing slashes, so different spellings of one
  // directory give one string and therefore one state file name. The existence check comes first
  // so that a missing directory gets its own message.
  const std::string expanded = platform::ExpandHome(given);
  if (!platform::DirectoryExists(expanded)) Fail("no directory " + Printable(given));
  char resolved[PATH_MAX];
  if (::realpath(expanded.c_str(), resolved) == nullptr) {
    Fail("cannot find the full path of " + Printable(given));
  }
  return resolved;
}

// The day-full clause is added only when notPlaced is above 0. For example, 2 adds "; 2 entries
// not placed (day full)".
std::string Summary(const SyncCounts& c, int skipped, int notPlaced, bool dryRun) {
  std::string line = dryRun ? "kal sync (dry run, nothing changed): " : "kal sync: ";
  line += "from the vdir " + std::to_string(c.addedToKal) + " added, " +
          std::to_string(c.changedInKal) + " changed, " + std::to_string(c.removedFromKal) +
          " removed; to the vdir " + std::to_string(c.addedToVdir) + " added, " +
          std::to_string(c.changedInVdir) + " changed, " + std::to_string(c.removedFromVdir) +
          " removed; " + std::to_string(c.conflicts) + " conflicts kept (both versions); " +
          std::to_string(c.notSent) + " not sent; " + std::to_string(skipped) + " files skipped";
  if (notPlaced > 0) line += "; " + std::to_string(notPlaced) + " entries not placed (day full)";
  return line + "\n";
}

} // namespace

int RunSync(const Arguments& arguments) {
  if (arguments.words.size() != 1) UsageError("give one VDIR, the directory of .ics files");
  SyncOptions options;
  const std::string* bookText = arguments.Value("--book");
  // Without --book, the text "all" is parsed as though it had been given.
  options.books = BooksOf(ParseBook(bookText ? *bookText : "all", true));
  options.journalAsEvents =
      Choice(arguments, "--journal-as", {"journals", "events"}, "journals") == "events";
  options.dryRun = arguments.Has("--dry-run");

  options.vdir = VdirPath(arguments.words[0]);
  if (!options.dryRun) {
    // The probe runs before any year is opened or locked, so an unwritable vdir fails with nothing
    // changed. A dry run skips the probe because it writes nothing.
    if (const int rc = platform::ProbeWritable(options.vdir + "/"); rc != platform::io::Ok) {
      Fail("cannot write in " + Printable(options.vdir) + ": " + ResultText(rc) +
           "; nothing was changed");
    }
  }
  const Year dataYear = OpenYear(arguments);
  const std::string* range = arguments.Value("--years");
  // Without --years, only the opened year is synced.
  const std::vector<Year> years = range ? OpenYears(dataYear, *range) : std::vector<Year>{dataYear};
  const std::string stateDir = SyncStateDirectory();
  if (stateDir.empty()) Fail("no place for the sync's state: set HOME or XDG_STATE_HOME");

  // A dry run leaves the vdir untouched, so this cleanup runs only for a real sync.
  if (!options.dryRun) RemoveDeadTemporaries(options.vdir);
  // The vdir is read once, before any year, and every year plans against this same reading.
  const VdirNow now = ReadVdirNow(options.vdir, years);
  for (const VdirProblem& problem : now.skipped) {
    std::fprintf(stderr, "kal sync: skipped %s: %s\n", Printable(problem.name).c_str(),
                 problem.why.c_str());
  }
  SyncCounts total;
  int notPlaced = 0;
  for (const Year& year : years) {
    // Each year under its own lock, taken in turn (another year's is given up).
    if (!options.dryRun) TakeYearForWriting(year, "nothing more was changed");
    const YearSynced synced =
        SyncYear(year, now, options, stateDir + SyncStateFileName(options.vdir, year.year));
    const SyncCounts& c = synced.counts;
    total.addedToKal += c.addedToKal;
    total.changedInKal += c.changedInKal;
    total.removedFromKal += c.removedFromKal;
    total.addedToVdir += c.addedToVdir;
    total.changedInVdir += c.changedInVdir;
    total.removedFromVdir += c.removedFromVdir;
    total.conflicts += c.conflicts;
    total.notSent += c.notSent;
    notPlaced += synced.notPlaced;
  }
  const int skipped = static_cast<int>(now.skipped.size());
  WriteStandardOutput(Summary(total, skipped, notPlaced, options.dryRun));
  // Exit code 1 means something was left out: a skipped file, an entry with no room on its page,
  // or an entry not sent. For example, 0 skipped, 0 not placed and 1 not sent gives 1. Conflicts
  // alone still give 0.
  return skipped + notPlaced + total.notSent > 0 ? 1 : 0;
}

} // namespace cli
