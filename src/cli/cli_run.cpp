/*
 * Holds the table of kal's subcommands, each with the options it accepts, its help text and the
 * function that runs it, and dispatches to one of them. IsSubcommand says whether argv[1] is in
 * the table; Run, to be called only after it returned true, parses the remaining arguments against
 * that entry's OptionSet, prints the help on --help, or calls the entry's function. Every Failure
 * thrown while parsing or running, a ReaderFault included, ends as one line on standard error and
 * its exit code.
 */
#include "cli/cli_run.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/subcommands.h"

namespace cli {
namespace {

// One table entry: the word given as argv[1] and what Run needs for it.
struct Subcommand {
  const char* name;
  // Valued options first, then switches; "--help", "-h" and "--" need no listing, since
  // ParseArguments always handles them.
  OptionSet options;
  // Printed verbatim to standard output on --help, so each text ends with its own newline.
  const char* usage;
  // Gets the parsed arguments and returns the process exit code; errors come back as a thrown
  // Failure.
  int (*run)(const Arguments&);
};

// Built once on the first call and kept for the rest of the program, so the pointers Find hands
// out stay valid.
const std::vector<Subcommand>& Subcommands() {
  // Six entries: agenda, search, add, export, import and sync. An option missing from an entry's
  // lists is refused as unknown for that subcommand even where another takes it: "--days" works
  // only for agenda, "--dry-run" only for import and sync.
  static const std::vector<Subcommand> list = {
      {"agenda",
       {{"--dir", "--config", "--book", "--days", "--format"}, {}},
       "Usage: kal agenda [DATE] [--days N] [--book B] [--format text|json] [--dir DIR]\n"
       "Prints the day pages of DATE (default today) and the N - 1 following days: each\n"
       "page's header line and its numbered entries, \"*\" marking a highlighted entry.\n"
       "  DATE          YYYY-MM-DD, or a date as the command prompt takes it: \"jan 5\",\n"
       "                \"today\", \"+3\", \"-2\", \"list\" (the General List); also\n"
       "                \"tomorrow\", \"yesterday\" and \"mon\" ... \"sun\" (the next such day\n"
       "                after today); a date of another year is read from that year's\n"
       "                directory\n"
       "  --days N      1 to 366 days (default 1); past December 31 the list goes on in\n"
       "                the next year's directory where the years lie side by side\n"
       "  --book B      appointments (default), journal, diary or all; a unique beginning\n"
       "                of the name will do\n"
       "  --format F    text (default) or json\n"
       "  --dir DIR     the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE the start-up file (default ./calnew2.cfg, else\n"
       "                ~/.config/kalmote/calnew2.cfg)\n",
       RunAgenda},
      {"search",
       {{"--dir", "--config", "--book", "--from", "--mode", "--format", "--years"}, {}},
       "Usage: kal search QUERY [--book B] [--from MONTH] [--mode plain|line|fuzzy]\n"
       "                        [--years RANGE] [--format text|json] [--dir DIR]\n"
       "Runs the search of the full-screen program and prints one line per hit: the date,\n"
       "the book, the entry number and the entry. Exit status 0 with hits, 1 without.\n"
       "  QUERY         words joined by and, or, not and parentheses; \"all\" lists every\n"
       "                entry; case does not matter\n"
       "  --mode M      line (default: each entry on its own), fuzzy (the whole day\n"
       "                answers the query) or plain (QUERY as one piece of text)\n"
       "  --from MONTH  start month, jan to dec or 1 to 12 (default jan), in each year\n"
       "  --years RANGE the years to search, oldest first: 2019-2027, 2019,2021 or all (every\n"
       "                year directory beside the data directory); default: its own year\n"
       "  --book B      appointments (default), journal, diary or all\n"
       "  --format F    text (default) or json\n"
       "  --dir DIR     the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE the start-up file (default ./calnew2.cfg, else\n"
       "                ~/.config/kalmote/calnew2.cfg)\n",
       RunSearch},
      {"add",
       {{"--dir", "--config", "--book"}, {"--highlight"}},
       "Usage: kal add DATE TEXT... [--book B] [--highlight] [--dir DIR]\n"
       "Appends one entry (the words of TEXT, at most 49 characters) to the day page of DATE\n"
       "and brings the book's topic index up to date for that day. Refused while a\n"
       "full-screen kal has the year open.\n"
       "  DATE          YYYY-MM-DD, \"jan 5\", \"today\", \"tomorrow\", \"yesterday\", \"mon\"\n"
       "                ... \"sun\" (the next such day), \"+3\", \"-2\" or \"list\"; a date of\n"
       "                another year goes into that year's directory beside the data\n"
       "                directory (made first with the VSK command the refusal names)\n"
       "  --book B      appointments (default), journal or diary\n"
       "  --highlight   the entry is highlighted\n"
       "  --dir DIR     the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE the start-up file (default ./calnew2.cfg, else\n"
       "                ~/.config/kalmote/calnew2.cfg)\n"
       "  --            ends the options (for a text that begins with --)\n",
       RunAdd},
      {"export",
       {{"--dir", "--config", "--book", "--format", "--journal-as", "--output", "--years"}, {}},
       "Usage: kal export --format json|ics|txt [--book B] [--years RANGE]\n"
       "                  [--journal-as journals|events] [--output FILE] [--dir DIR]\n"
       "Writes the year's entries for other programs:\n"
       "  json   one object per day with entries, the General List marked as such\n"
       "  ics    iCalendar, one component per entry, for calendar programs and kal import:\n"
       "         an appointment that starts with a time (9:00, 09:00, 9.00, 14:30, 9:00am,\n"
       "         2:30 pm) is an event at that time lasting an hour (at most up to midnight),\n"
       "         any other appointment an all-day event; journal and diary entries are\n"
       "         journal entries; the General List's entries are journal entries with no\n"
       "         date. Each UID is the date, the book and a hash of the text (-2, -3 for\n"
       "         the same text again that day): other entries' edits leave it as it is.\n"
       "         CATEGORIES names the book and \"Highlighted\"; X-KALMOTE-BOOK and, where\n"
       "         SUMMARY differs from the text, X-KALMOTE-TEXT bring them back on import\n"
       "  txt    one line per entry, as the search's text dump writes them\n"
       "  --book B      appointments, journal, diary or all (default)\n"
       "  --years RANGE the years to export, oldest first: 2019-2027, 2019,2021 or all;\n"
       "                json then names them in \"years\" (default: the data directory's own)\n"
       "  --journal-as journals|events\n"
       "                journal and diary entries as journal entries (default) or as\n"
       "                all-day events, for calendar programs that show no journal\n"
       "  --output FILE write FILE (replaced whole) instead of standard output\n"
       "  --dir DIR     the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE the start-up file (default ./calnew2.cfg, else\n"
       "                ~/.config/kalmote/calnew2.cfg)\n",
       RunExport},
      {"import",
       {{"--dir", "--config", "--book"}, {"--dry-run"}},
       "Usage: kal import FILE.ics|- [--book B] [--dry-run] [--dir DIR]\n"
       "Brings an iCalendar file (from kal export, calcurse, khal, a phone or a web\n"
       "calendar; - reads standard input) into the day pages, each entry on its date's page\n"
       "(another formatted year's beside the data directory for a date of that year):\n"
       "  events          appointments: all-day ones as their SUMMARY, timed ones as\n"
       "                  \"H:MM SUMMARY\" in this machine's local time; an event of several\n"
       "                  days on each of them; repeating ones on each day they fall on\n"
       "  journal entries journal\n"
       "  kal's own       back into their book, highlighted or not, with their exact text\n"
       "  others          (to-dos, free/busy) skipped and counted\n"
       "Text becomes code page 437 as typed text does; an entry is cut at 49 characters and a\n"
       "character the code page lacks becomes \"?\" (both counted). An entry already on its\n"
       "page is not added again; a full page takes what fits and the rest is counted as not\n"
       "imported. The year is locked throughout and each page saved whole. One summary line;\n"
       "exit status 0, or 1 when something was not imported or the file is not iCalendar\n"
       "(one line saying what and where; nothing is written then).\n"
       "  --book B      the book for events and journal entries that name none of kal's\n"
       "  --dry-run     count and say, but write nothing\n"
       "  --dir DIR     the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE the start-up file (default ./calnew2.cfg, else\n"
       "                ~/.config/kalmote/calnew2.cfg)\n",
       RunImport},
      {"sync",
       {{"--dir", "--config", "--book", "--years", "--journal-as"}, {"--dry-run"}},
       "Usage: kal sync VDIR [--book B] [--years RANGE] [--journal-as events] [--dry-run]\n"
       "                     [--dir DIR]\n"
       "Keeps the year and VDIR, a directory of .ics files (one event or journal entry each,\n"
       "named by its UID), in step both ways; vdirsyncer carries VDIR to a CalDAV server.\n"
       "Since the last sync: an entry added, changed or deleted in kal adds, replaces or\n"
       "removes its file; a file added, changed or removed adds, changes or removes its\n"
       "entries. Where both sides changed one entry, both versions are kept. Prints one\n"
       "summary line; exit status 1 when something could not be applied.\n"
       "  --book B        appointments, journal, diary or all (default)\n"
       "  --years RANGE   the years beside the data year's directory to sync, each with its\n"
       "                  own state: 2019-2027, 2019,2021 or all (default: the data year)\n"
       "  --journal-as events\n"
       "                  journal and diary entries as all-day events (default: journals)\n"
       "  --dry-run       print what would be done, change nothing\n"
       "  --dir DIR       the year's data directory (default: line 1 of the start-up file)\n"
       "  --config FILE   the start-up file (default ./calnew2.cfg, else\n"
       "                  ~/.config/kalmote/calnew2.cfg)\n"
       "The state of the last sync is kept in $XDG_STATE_HOME/kalmote/ (default\n"
       "~/.local/state/kalmote/), one file per VDIR and year.\n",
       RunSync},
  };
  return list;
}

// Linear scan with exact, case-sensitive comparison; unlike book names, no prefix is accepted, so
// "ag" is not a subcommand. nullptr when nothing matches.
const Subcommand* Find(std::string_view name) {
  for (const Subcommand& subcommand : Subcommands())
    if (name == subcommand.name) return &subcommand;
  return nullptr;
}

} // namespace

// With argc below 2 there is no argv[1] to look at.
bool IsSubcommand(int argc, char** argv) { return argc >= 2 && Find(argv[1]) != nullptr; }

int Run(int argc, char** argv) {
  // Dereferenced without a check: Run relies on IsSubcommand having returned true for the same
  // arguments.
  const Subcommand& subcommand = *Find(argv[1]);
  try {
    // argv + 2 skips the program's name and the subcommand's name.
    const Arguments arguments =
        ParseArguments(std::vector<std::string>(argv + 2, argv + argc), subcommand.options);
    // Help is checked only after the whole line is parsed, so "kal add --bogus --help" still fails
    // on the unknown option with exit code 2.
    if (arguments.Has("--help")) {
      std::fputs(subcommand.usage, stdout);
      return 0;
    }
    // Any Failure the subcommand throws lands in the handler below; other exceptions pass through.
    return subcommand.run(arguments);
  } catch (const Failure& failure) {
    // For a usage error the line reads, for example, "kal add: unknown option --x (see kal add
    // --help)"; other failures print only "kal NAME: message". The temporary string lives until
    // the end of the call, so its c_str stays valid while fprintf runs.
    std::fprintf(stderr, "kal %s: %s%s\n", subcommand.name, failure.message.c_str(),
                 failure.exitCode == 2
                     ? (std::string(" (see kal ") + subcommand.name + " --help)").c_str()
                     : "");
    // 2 from UsageError, 1 from Fail; a ReaderFault keeps Failure's default of 1.
    return failure.exitCode;
  }
}

} // namespace cli
