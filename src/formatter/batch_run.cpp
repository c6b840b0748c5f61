/*
 * Runs VSK without questions: ParseArguments turns the arguments into help, version, batch or an
 * error, and RunBatch formats one directory for one year. RunBatch makes the directory, then
 * refuses it if it holds year files without --force, has a year file that is a symbolic link, has
 * its year open in kal, fails the write probe or lacks free space. It then computes the calendar
 * and moving holidays and writes the year files, calendar file and index files. Last it syncs the
 * directory and finishes the year, checking for a stop signal between steps. Every failure is
 * written to err and sets the exit code.
 */
#include "formatter/batch_run.h"

#include "formatter/calendar_file.h"
#include "formatter/directory_checks.h"
#include "formatter/moving_holidays.h"
#include "formatter/year_calendar.h"
#include "formatter/year_files.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "store/own_files.h"

namespace formatter {

const char* const kUsage =
    "usage: VSK                                  format the current directory, asking questions\n"
    "       VSK --year YYYY --yes [--force] [--dir DIR]\n"
    "                                            format DIR (default: the current directory)\n"
    "                                            for YYYY (1988-3000) without questions; the\n"
    "                                            moving holidays are computed; DIR and its\n"
    "                                            missing parents are made\n"
    "       VSK -h, --help                       show this text\n"
    "       VSK -V, --version                    show the version\n"
    "Without questions, a directory that holds year files already is refused unless --force\n"
    "is given; --force replaces them.\n";

const char* const kVersion = "VSK (Kalmote) 2.0\n";

namespace {

constexpr int kRefused = 1;

// The year files dir holds, named and parted by ", "; "" when it holds none (or is missing).
std::string HeldYearFiles(const std::string& dir) {
  std::string held;
  for (const std::string& name : store::YearFileNames()) {
    // A symbolic link is counted even when FileExists does not report it.
    if (!platform::FileExists(dir + name) && !platform::IsSymbolicLink(dir + name)) continue;
    if (!held.empty()) held += ", ";
    held += name;
  }
  return held;
}

BatchOptions Invalid(std::string error) {
  BatchOptions options;
  options.mode = BatchOptions::Invalid;
  options.error = std::move(error);
  return options;
}

int Report(std::FILE* err, const WriteResult& failure, const std::string& dir) {
  if (failure.kind == WriteResult::Stopped) {
    std::fprintf(err,
                 "VSK: stopped by signal %d while %s in %s; they may be incomplete: run VSK "
                 "again; formatting not done\n",
                 failure.code, failure.what.c_str(), dir.c_str());
    // Signal 2, for example, gives exit code 130.
    return 128 + failure.code; // the shell's code for a program ended by that signal
  }
  if (failure.kind == WriteResult::RunTimeError) {
    std::fprintf(err, "VSK: run-time error %d %s\n", failure.code, failure.what.c_str());
    // The run-time error's own number becomes the exit code.
    return failure.code;
  }
  std::fprintf(err, "VSK: FILE WRITE ERROR %s (error %d); formatting not done\n",
               failure.what.c_str(), failure.code);
  return kRefused;
}

} // namespace

BatchOptions ParseArguments(const std::vector<std::string>& args) {
  BatchOptions options;
  // No arguments keep the default options, for the run that asks questions.
  if (args.empty()) return options;
  bool yes = false, haveYear = false, haveDir = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help or version wins as soon as it is met; arguments after it are not looked at.
    if (arg == "--help" || arg == "-h") {
      options.mode = BatchOptions::Help;
      return options;
    }
    if (arg == "--version" || arg == "-V") {
      options.mode = BatchOptions::Version;
      return options;
    }
    if (arg == "--yes") {
      yes = true;
    } else if (arg == "--force") {
      options.force = true;
    } else if (arg == "--year" || arg == "--dir") {
      // The value is the next argument, which is consumed here; a repeated --year or --dir
      // replaces the earlier value.
      if (i + 1 >= args.size()) return Invalid("VSK: " + arg + " needs a value");
      (arg == "--year" ? options.yearText : options.dir) = args[++i];
      (arg == "--year" ? haveYear : haveDir) = true;
    } else {
      return Invalid("VSK: unknown argument '" + platform::ShortForMessage(arg) +
                     "' (VSK --help shows the usage)");
    }
  }
  // Checks run in this order: year given, year in range, --yes, non-empty --dir; the first one
  // that fails is the one reported.
  if (!haveYear) return Invalid("VSK: --year YYYY is needed to format without questions");
  if (ParseYear(options.yearText) == 0) {
    return Invalid("VSK: the year must be a number from 1988 to 3000, not '" +
                   platform::ShortForMessage(options.yearText) + "'");
  }
  if (!yes) return Invalid("VSK: --yes is needed: the year files in the directory are replaced");
  if (haveDir && options.dir.empty()) return Invalid("VSK: --dir needs a directory");
  // A directory such as data becomes data/, so file names can be appended directly.
  if (options.dir.back() != '/') options.dir += '/';
  options.mode = BatchOptions::Batch;
  return options;
}

int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
  const std::string& dir = options.dir;
  std::string failedPart;
  // Missing parents are made too; failedPart names the part that could not be made.
  if (platform::CreateDirectories(dir, failedPart) != platform::io::Ok) {
    std::fprintf(err, "VSK: cannot make the directory %s; formatting not done\n",
                 failedPart.c_str());
    return kRefused;
  }
  // --force skips only this check; the link, lock, probe and space checks still apply.
  if (!options.force) {
    if (const std::string held = HeldYearFiles(dir); !held.empty()) {
      std::fprintf(err,
                   "VSK: %s holds a year already (%s); give --force to replace it; formatting "
                   "not done\n",
                   dir.c_str(), held.c_str());
      return kRefused;
    }
  }
  if (const std::string linked = LinkedYearFile(dir); !linked.empty()) {
    std::fprintf(err, "VSK: %s%s is a symbolic link; formatting not done\n", dir.c_str(),
                 linked.c_str());
    return kRefused;
  }
  if (long holder = 0; YearOpenInKal(dir, holder)) {
    std::fprintf(err, "VSK: the year in %s is open in kal (process %ld); formatting not done\n",
                 dir.c_str(), holder);
    return kRefused;
  }
  switch (ProbeDirectory(dir)) {
  case ProbeResult::Writable:
    break;
  case ProbeResult::CannotCreate:
    std::fprintf(err, "VSK: %s is probably write-protected; formatting not done\n", dir.c_str());
    return kRefused;
  case ProbeResult::CannotDelete:
    std::fprintf(err, "VSK: write error: the test file in %s cannot be removed\n", dir.c_str());
    return kRefused;
  }
  if (!EnoughFreeSpace(dir)) {
    std::fprintf(err,
                 "VSK: %s needs at least 600000 bytes of free disk space; formatting not done\n",
                 dir.c_str());
    return kRefused;
  }

  // The year text was checked by ParseArguments, so RunBatch expects options from a Batch parse.
  const YearCalendar cal = MakeYearCalendar(options.yearText);
  HolidayTable holidays = FreshHolidayTable();
  FillMovingHolidays(cal.Year, holidays);

  // Flushed so that the line shows before the long write.
  std::fprintf(out, "VSK: formatting %s in %s\n", cal.YearText.c_str(), dir.c_str());
  std::fflush(out);
  FormatProgress quiet;
  // The result of the first failing step sets the exit code through Report, and later steps are
  // not run.
  if (WriteResult r = WriteYearFiles(dir, cal, holidays, quiet); !r.ok()) {
    return Report(err, r, dir);
  }
  if (WriteResult r = CheckForStop(); !r.ok()) return Report(err, r, dir);
  if (WriteResult r = WriteCalendarFile(dir, cal); !r.ok()) return Report(err, r, dir);
  if (WriteResult r = CheckForStop(); !r.ok()) return Report(err, r, dir);
  if (WriteResult r = CreateIndexFiles(dir); !r.ok()) return Report(err, r, dir);
  if (WriteResult r = SyncDirectoryEntries(dir); !r.ok()) return Report(err, r, dir);
  // FinishYear runs last, after the files and their directory entries are synced.
  if (WriteResult r = FinishYear(dir); !r.ok()) return Report(err, r, dir);
  if (WriteResult r = CheckForStop(); !r.ok()) return Report(err, r, dir);
  std::fprintf(out, "VSK: formatting done\n");
  return 0;
}

} // namespace formatter
