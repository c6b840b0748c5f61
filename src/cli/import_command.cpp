// kal import FILE.ics|- [--book B] [--dry-run]: a calendar from another program brought into the
// day pages (ics_read.h says what becomes of each component, ics_import.h how the pages take it).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "cli/calendar_reader.h"
#include "cli/ics_import.h"
#include "cli/ics_read.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/text_codec.h"
#include "cli/year_data.h"
#include "platform/files.h"

namespace cli {
namespace {

// Reads the whole input into memory; "-" means standard input, which is never closed here. Any
// fopen failure is reported as FileNotFound, whatever its cause.
std::string ReadInput(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? std::string("standard input") : Printable(path);
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) Fail("cannot read " + name + ": " + ResultText(platform::io::FileNotFound));
  std::string bytes;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, got);
    // The size is checked after each append, so up to kMostCalendarBytes plus one 64 KiB buffer
    // may be held before the failure. The message gives the limit in whole megabytes (shifted
    // right by 20).
    if (bytes.size() > kMostCalendarBytes) {
      if (!standardInput) std::fclose(file);
      Fail(name + ": more than " + std::to_string(kMostCalendarBytes >> 20) +
           " MB, more than a calendar of day pages holds; nothing was imported");
    }
  }
  // fread returns 0 both at end and on error, so ferror tells the two apart after the loop; it is
  // read before fclose.
  const bool failed = std::ferror(file) != 0;
  if (!standardInput) std::fclose(file);
  if (failed) Fail("cannot read " + name + ": " + ResultText(platform::io::ReadError));
  return bytes;
}

// Within a day: kal's own entries in the order they were written out, then the others, all-day
// ones first and timed ones by their time.
int Rank(const ReadEntry& entry) { return entry.fromKal ? -2 : entry.minutes; }

// The map both merges repeated dates and orders them by string comparison. For example
// {"2026-03-02", "2026-03-01", "2026-03-02"} gives "2026-03-01, 2026-03-02 (2)".
std::string DatesText(const std::vector<std::string>& dates) {
  std::map<std::string, int> counted;
  for (const std::string& date : dates)
    ++counted[date];
  std::string text;
  for (const auto& [date, count] : counted)
    text +=
        (text.empty() ? "" : ", ") + date + (count > 1 ? " (" + std::to_string(count) + ")" : "");
  return text;
}

std::string Summary(const ImportOutcome& outcome, int skipped, bool dryRun) {
  std::string line = std::to_string(outcome.added) + (dryRun ? " to add" : " added") + ", " +
                     std::to_string(outcome.alreadyThere) + " already there, " +
                     std::to_string(outcome.cut) + " cut to 49 characters, " +
                     std::to_string(outcome.unmapped) + " characters as \"?\", ";
  // Counts one per date listed, so a date that appears twice in dayFull counts twice.
  const std::size_t notImported = outcome.dayFull.size() + outcome.otherYears.size();
  line += std::to_string(notImported) + " not imported";
  if (notImported > 0) {
    line += " (";
    if (!outcome.dayFull.empty()) line += "day full: " + DatesText(outcome.dayFull);
    if (!outcome.otherYears.empty()) {
      line += std::string(outcome.dayFull.empty() ? "" : "; ") +
              "no formatted year: " + DatesText(outcome.otherYears);
    }
    line += ")";
  }
  line += ", " + std::to_string(skipped) + " components skipped";
  if (dryRun) line += "; nothing was written (dry run)";
  return "kal import: " + line + "\n";
}

} // namespace

int RunImport(const Arguments& arguments) {
  if (arguments.words.size() != 1) UsageError("give one FILE.ics, or - for standard input");
  const std::string* bookText = arguments.Value("--book");
  // Without --book, book stays 0, and events then go to book 1 and journals to book 2. With
  // --book, both kinds go to the book it names.
  const int book = bookText != nullptr ? ParseBook(*bookText, false) : 0;
  const bool dryRun = arguments.Has("--dry-run");
  const std::string& path = arguments.words[0];

  const Year dataYear = OpenYear(arguments);
  const std::vector<Year> years = YearsAtHand(dataYear);
  const std::string bytes = ReadInput(path);

  CalendarReadOptions options;
  for (const Year& year : years)
    options.years.push_back(year.year);
  options.eventBook = book != 0 ? book : 1;
  options.journalBook = book != 0 ? book : 2;
  CalendarRead read;
  // A reader failure keeps its message, gains "; nothing was imported" and is rethrown, so no page
  // is touched.
  try {
    CalendarReader reader;
    read = reader.Read(bytes, path == "-" ? "standard input" : path, options);
  } catch (Failure& failure) {
    failure.message += "; nothing was imported";
    throw;
  }
  // Sorts by date, then by Rank. Being stable, it keeps the file's order among entries of equal
  // rank, which is what keeps kal's own entries (all rank -2) in the order they were written out.
  std::stable_sort(read.entries.begin(), read.entries.end(),
                   [](const ReadEntry& a, const ReadEntry& b) {
                     if (a.year != b.year) return a.year < b.year;
                     if (a.month != b.month) return a.month < b.month;
                     if (a.day != b.day) return a.day < b.day;
                     return Rank(a) < Rank(b);
                   });
  std::vector<NewEntry> entries;
  entries.reserve(read.entries.size());
  for (const ReadEntry& entry : read.entries)
    entries.push_back(NewEntryOf(entry));

  // The dry-run flag is passed on, and the summary is printed either way.
  const ImportOutcome outcome = PutOnPages(years, entries, dryRun, "nothing was imported");
  WriteStandardOutput(Summary(outcome, read.skipped, dryRun));
  // Exits with 1 when any entry could not be placed, even if others were added.
  return outcome.dayFull.empty() && outcome.otherYears.empty() ? 0 : 1;
}

} // namespace cli
