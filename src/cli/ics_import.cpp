/*
 * Puts entries read from a calendar onto day pages. PutOnPages finds the years at hand among the
 * entries' years, locks those it will write, and hands each year's entries book by book to a
 * PageWriter, which groups them into pages by date. For each page the writer reads the stored
 * page, passes over entries whose text already stands there, fills the free slots, saves the page
 * and refreshes the topic index. Before a year's first save it clears the year's mark that the
 * indexes match the pages; PutOnPages sets the mark again once the year is done, if it was set
 * before.
 */
#include "cli/ics_import.h"

#include <algorithm>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/text_codec.h"
#include "cli/year_writing.h"
#include "platform/files.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/index_mark.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "store/year_directory.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"

namespace cli {
namespace {

// The date as messages and the outcome give it, such as "2026-01-05"; the year is taken modulo
// 10000 so it stays within four digits.
std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month, day);
  return text;
}

// The text that pages compare: without the leading highlight mark and without trailing blanks, so
// "*Dentist  " and "Dentist" are the same entry.
std::string_view Visible(std::string_view entry) {
  if (entry.starts_with('*')) entry.remove_prefix(1);
  while (!entry.empty() && entry.back() == ' ')
    entry.remove_suffix(1);
  return entry;
}

// The pages saved so far, for the line that says how far a failed run got.
class DaysDone {
public:
  void Add(const std::string& date) { dates_.push_back(date); }
  // Dates come in the order their pages were saved: "the pages of 2 days hold their new entries
  // (2026-01-05, 2026-03-05); no other page was changed".
  std::string Text() const {
    if (dates_.empty()) return "no page was changed";
    std::string text =
        "the pages of " + std::to_string(dates_.size()) + " days hold their new " + "entries (";
    for (std::size_t i = 0; i < dates_.size(); ++i)
      text += (i > 0 ? ", " : "") + dates_[i];
    return text + "); no other page was changed";
  }

private:
  std::vector<std::string> dates_;
};

// One writer serves the whole run, so done_ names every page saved so far in any year or book;
// indexed_ is set afresh for each book and yearUnmarked_ for each year.
class PageWriter {
public:
  PageWriter(bool dryRun, ImportOutcome& outcome) : dryRun_(dryRun), outcome_(outcome) {}

  // Each year begins with its index mark as it is.
  void NextYear() { yearUnmarked_ = false; }

  // Takes one book's entries of a year, already sorted by month and day, and writes each run of
  // one date as a page. Outside a dry run the index is loaded first: a missing index file leaves
  // the book unindexed, so pages are still written but no index is refreshed, while any other read
  // error fails before a page is touched.
  void Book(const Year& year, int book, const std::vector<const NewEntry*>& entries) {
    GoToDay(year, book, 1);
    indexed_ = false;
    if (!dryRun_) {
      const int rc = topics::LoadIndex(book);
      indexed_ = rc == platform::io::Ok;
      if (!indexed_ && rc != platform::io::FileNotFound) {
        Fail("cannot read the topic index " + Printable(year.dataPath) +
             store::IndexFileName(book) + ": " + ResultText(rc) + "; " + done_.Text());
      }
    }
    // Entries dated Jan 1, Mar 5, Mar 5 give the page Jan 1 (i=0, j=1), then the page Mar 5 (i=1,
    // j=3).
    std::size_t i = 0;
    while (i < entries.size()) {
      std::size_t j = i;
      while (j < entries.size() && entries[j]->month == entries[i]->month &&
             entries[j]->day == entries[i]->day) {
        ++j;
      }
      Page(year, book,
           std::vector<const NewEntry*>(entries.begin() + static_cast<long>(i),
                                        entries.begin() + static_cast<long>(j)));
      i = j;
    }
    // The index is written once for the book, after all its pages.
    WriteIndex(year, book);
  }

private:
  // Each new entry is matched against the stored entries as they were read, and a stored entry
  // matches at most one new entry: a page holding "Gym" once takes a second "Gym" as new. Entries
  // added here are never matched, so two equal new entries on a page without that text are both
  // added.
  void Page(const Year& year, int book, const std::vector<const NewEntry*>& entries) {
    const NewEntry& first = *entries.front();
    const int day = DayOfYearOf(year, first.month, first.day);
    const std::string date = DateText(first.year, first.month, first.day);
    GoToDay(year, book, day);
    const std::string dayFile =
        Printable(year.dataPath) + store::DataFileName(commands::nav.FileNumber);
    if (const int rc = store::ReadDayPage(); rc != platform::io::Ok) {
      Fail("cannot read " + dayFile + " for " + date + ": " + ResultText(rc) + "; " + done_.Text());
    }
    auto& page = store::DayPage;
    // Indexed from 1, as the page's entries are; index 0 is unused.
    std::vector<bool> matched(static_cast<std::size_t>(page.count) + 1, false);
    int added = 0, cut = 0, unmapped = 0;
    for (const NewEntry* entry : entries) {
      const std::string_view text = Visible(entry->entry);
      bool there = false;
      for (int i = 1; i <= page.count && !there; ++i) {
        if (!matched[static_cast<std::size_t>(i)] &&
            Visible(page.entries[static_cast<std::size_t>(i)]) == text) {
          matched[static_cast<std::size_t>(i)] = true;
          there = true;
        }
      }
      if (there) {
        ++outcome_.alreadyThere;
        continue;
      }
      // With kMaxEntries 10 and 9 stored, the first new entry goes into slot 10 and the next is
      // reported by its date; a stored entry is never overwritten.
      if (page.count + added >= store::kMaxEntries) {
        outcome_.dayFull.push_back(date);
        continue;
      }
      ++added;
      page.entries[static_cast<std::size_t>(page.count + added)] =
          store::FitWidth(entry->entry, store::kSlotWidth);
      cut += entry->cut ? 1 : 0;
      unmapped += entry->unmapped;
    }
    // A page with nothing new is not saved, does not unmark the year and is not counted among the
    // days done.
    if (added == 0) return;
    page.count += added;
    page.moveSource = 0;
    page.moveTarget = 0;
    if (!dryRun_ && !yearUnmarked_) {
      // The mark that the indexes match the pages goes before the first page does.
      store::UnmarkIndexesCurrent(year.dataPath);
      yearUnmarked_ = true;
    }
    // On a failed save the book's index is still written for the pages saved before. Where the
    // journal holds this page's record, the message says where the new entries wait.
    if (!dryRun_ && !store::SaveDayPageQuietly()) {
      WriteIndex(year, book);
      if (store::JournalHoldsRecord(year.dataPath, commands::nav.FileNumber,
                                    commands::nav.TargetDay, store::EncodeDayPage().record)) {
        Fail("cannot write " + dayFile + " in place for " + date +
             "; its new entries are kept in " + Printable(year.dataPath) + store::kJournalName +
             " and go in at the next start of kal, kal add or kal import; " + done_.Text());
      }
      Fail("cannot write " + dayFile + " for " + date + "; " + done_.Text());
    }
    // The outcome counts a page's entries only once it is saved, or would be in a dry run.
    done_.Add(date);
    outcome_.added += added;
    outcome_.cut += cut;
    outcome_.unmapped += unmapped;
    if (indexed_) topics::RefreshDayInIndex();
  }

  // Writes only an index that was loaded and that a refresh has left pending; the flag is cleared
  // first, so the index is written at most once for its changes.
  void WriteIndex(const Year& year, int book) {
    auto& pending = shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
    if (!indexed_ || !pending) return;
    pending = false;
    if (const int rc = topics::WriteIndex(book); rc != platform::io::Ok) {
      Fail("the topic index " + Printable(year.dataPath) + store::IndexFileName(book) +
           " could not be written: " + ResultText(rc) + "; " + done_.Text());
    }
  }

  bool dryRun_;
  ImportOutcome& outcome_;
  DaysDone done_;
  bool indexed_ = false;
  bool yearUnmarked_ = false;
};

} // namespace

// The data year stays first even when a sibling directory has its number; only formatted sibling
// years join, and the list is sorted by year.
std::vector<Year> YearsAtHand(const Year& dataYear) {
  std::vector<Year> years{dataYear};
  for (int number : store::SiblingYears(dataYear.dataPath)) {
    if (number == dataYear.year) continue;
    const store::YearDirectory found = store::FindYearDirectory(dataYear.dataPath, number);
    if (found.state == store::YearState::Formatted) {
      years.push_back(Year{found.path, number, store::LeapFlag(number)});
    }
  }
  std::sort(years.begin(), years.end(),
            [](const Year& a, const Year& b) { return a.year < b.year; });
  return years;
}

// The first pass notes each entry of a year not at hand by its date and finds the years to lock;
// the second writes year by year and book by book, 1 to 3, so every lock is taken before any page
// is written.
ImportOutcome PutOnPages(const std::vector<Year>& years, const std::vector<NewEntry>& entries,
                         bool dryRun, const std::string& ending) {
  ImportOutcome outcome;
  std::vector<const Year*> used;
  for (const NewEntry& entry : entries) {
    const auto year = std::find_if(years.begin(), years.end(),
                                   [&](const Year& y) { return y.year == entry.year; });
    if (year == years.end()) {
      outcome.otherYears.push_back(DateText(entry.year, entry.month, entry.day));
    } else if (std::find(used.begin(), used.end(), &*year) == used.end()) {
      used.push_back(&*year);
    }
  }
  if (!dryRun) {
    for (const Year* year : used)
      TakeYearForWriting(*year, ending);
  }

  PageWriter writer(dryRun, outcome);
  for (const Year& year : years) {
    // Read before the year is written, so that only a year whose mark was set gets it back.
    const bool marked = !dryRun && store::IndexesMarkedCurrent(year.dataPath);
    writer.NextYear();
    for (int book = 1; book <= 3; ++book) {
      std::vector<const NewEntry*> mine;
      for (const NewEntry& entry : entries)
        if (entry.year == year.year && entry.book == book) mine.push_back(&entry);
      if (mine.empty()) continue;
      // stable_sort keeps the given order among the entries of one date, which is the order in
      // which they fill the page's free slots.
      std::stable_sort(mine.begin(), mine.end(), [](const NewEntry* a, const NewEntry* b) {
        return a->month != b->month ? a->month < b->month : a->day < b->day;
      });
      writer.Book(year, book, mine);
    }
    // The pages and indexes agree again as they did before.
    if (marked && !store::IndexesMarkedCurrent(year.dataPath))
      store::MarkIndexesCurrent(year.dataPath);
  }
  return outcome;
}

// An entry of another program's holds the 49 characters a typed one does.
constexpr std::size_t kMostImportedCharacters = 49;

// Trailing blanks go before the length check, so they never cause a cut. A 52-byte kal entry
// without highlight keeps 50 bytes and is marked cut; a highlighted one keeps 49, and "*" in front
// makes the stored 50.
NewEntry NewEntryOf(const ReadEntry& read) {
  NewEntry entry;
  entry.year = read.year;
  entry.month = read.month;
  entry.day = read.day;
  entry.book = read.book;
  std::string bytes = CodePageOfImported(read.text, read.fromKal, entry.unmapped);
  while (!bytes.empty() && bytes.back() == ' ')
    bytes.pop_back();
  const std::size_t most =
      read.fromKal && !read.highlighted ? kMostImportedCharacters + 1 : kMostImportedCharacters;
  if (bytes.size() > most) {
    bytes.resize(most);
    entry.cut = true;
  }
  entry.entry = read.highlighted ? "*" + bytes : bytes;
  return entry;
}

} // namespace cli
