// kal add DATE TEXT... [--book B] [--highlight]: one entry appended to a day page, saved as the
// full-screen program saves it, with that day's topic marks brought up to date.
#include <string>
#include <vector>

#include "cli/date_argument.h"
#include "cli/subcommands.h"
#include "cli/text_codec.h"
#include "cli/year_data.h"
#include "cli/year_writing.h"
#include "console/text_routines.h"
#include "platform/files.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/index_mark.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"

namespace cli {
namespace {

// The entry field of the day page takes 49 characters: the screen shows no more of an entry.
constexpr std::size_t kMostCharacters = 49;

// The entry as stored: code page bytes, the highlight mark in front when asked for.
std::string EntryOfText(const std::string& text, bool highlight) {
  std::string bytes, why;
  if (!CodePageOfUtf8(text, bytes, why)) Fail(why);
  if (console::IsBlank(bytes)) Fail("the text is empty");
  if (bytes.size() > kMostCharacters) {
    Fail("the text has " + std::to_string(bytes.size()) + " characters; an entry holds at most " +
         std::to_string(kMostCharacters));
  }
  return store::FitWidth(highlight ? "*" + bytes : bytes, store::kSlotWidth);
}

} // namespace

int RunAdd(const Arguments& arguments) {
  if (arguments.words.size() < 2) UsageError("give a DATE and the TEXT of the entry");
  const std::string* bookText = arguments.Value("--book");
  const int book = ParseBook(bookText ? *bookText : "appointments", false);
  std::string text;
  for (std::size_t i = 1; i < arguments.words.size(); ++i)
    text += (i > 1 ? " " : "") + arguments.words[i];
  const std::string entry = EntryOfText(text, arguments.Has("--highlight"));

  // calendy.dat is opened once: for the year's number, its lock and, most often, the page.
  platform::RecordFile calendar;
  const Year dataYear = OpenYear(arguments, calendar);
  const DatePlace place = ResolveDate(arguments.words[0], dataYear);
  const Year year = OpenYearOf(dataYear, place.year);
  if (year.dataPath != dataYear.dataPath) {
    if (const int rc = OpenCalendar(year.dataPath, calendar); rc != platform::io::Ok) {
      Fail("cannot read " + Printable(year.dataPath) + "calendy.dat: " + ResultText(rc));
    }
  }
  const int day = place.day;
  const std::string date = IsoDate(year, day);
  LockYearThrough(year, calendar, "nothing was added");
  GoToDay(year, book, day);
  platform::RecordFile other;
  store::JournalWriter journal;
  platform::RecordFile& dayFile =
      OpenDayForWriting(year, calendar, other, journal, "nothing was added");

  const std::string dayFileName =
      Printable(year.dataPath) + store::DataFileName(commands::nav.FileNumber);
  int rc = store::ReadDayPage(dayFile);
  if (rc != platform::io::Ok) Fail("cannot read " + dayFileName + ": " + ResultText(rc));
  auto& page = store::DayPage;
  if (page.count >= store::kMaxEntries) {
    Fail("the " + std::string(BookName(book)) + " page of " + date + " is full (" +
         std::to_string(store::kMaxEntries) + " entries)");
  }
  // The index is read before anything is written, so an unreadable one changes nothing.
  rc = topics::LoadIndex(book);
  const bool indexed = rc == platform::io::Ok;
  if (!indexed && rc != platform::io::FileNotFound) {
    Fail("cannot read the topic index " + Printable(year.dataPath) + store::IndexFileName(book) +
         ": " + ResultText(rc) + "; nothing was added");
  }

  page.entries[static_cast<std::size_t>(++page.count)] = entry;
  page.moveSource = 0;
  page.moveTarget = 0;
  // The day's topic marks as they will be; when they change, the mark that the indexes match
  // the pages goes before the page does. Unchanged, the indexes stay as good as they were.
  const std::string mark = store::CurrentIndexMark(year.dataPath);
  shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)] = false;
  if (indexed) topics::RefreshDayInIndex();
  const bool marksChange = shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
  if (marksChange) store::UnmarkIndexesCurrent(year.dataPath);
  if (store::WriteDayPage(dayFile, journal) != platform::io::Ok) {
    // Past the journal, the entry is on the disk and the next replay puts it in place.
    if (store::JournalHoldsRecord(year.dataPath, commands::nav.FileNumber, commands::nav.TargetDay,
                                  store::EncodeDayPage().record)) {
      Fail("cannot write " + dayFileName + " in place; the entry is kept in " +
           Printable(year.dataPath) + store::kJournalName +
           " and goes in at the next start of kal or kal add (do not add it again)");
    }
    Fail("cannot write " + dayFileName + "; the entry was not saved");
  }

  if (marksChange) {
    rc = topics::WriteIndex(book);
    if (rc != platform::io::Ok) {
      Fail("the entry is saved, but the topic index " + Printable(year.dataPath) +
           store::IndexFileName(book) + " could not be written: " + ResultText(rc));
    }
  }
  // Only the page's file, and the index when it was written, changed since the mark was read.
  if (!mark.empty()) {
    std::vector<std::string> changed = {store::DataFileName(commands::nav.FileNumber)};
    if (marksChange) changed.push_back(store::IndexFileName(book));
    store::RemarkIndexesCurrent(year.dataPath, mark, changed);
  }
  return 0;
}

} // namespace cli
