#include "cli/sync_year.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "cli/content_hash.h"
#include "cli/day_changes.h"
#include "cli/sync_ics.h"
#include "cli/sync_state.h"
#include "platform/files.h"

namespace cli {
namespace {

// What one run of a year takes in: the dated days of that year (January 1 is the General
// List, which has no date) in the books asked for.
struct Scope {
  const Year& year;
  std::set<int> books;
  bool Holds(const SyncEntry& entry) const {
    return books.count(entry.book) != 0 && entry.date.starts_with(std::to_string(year.year)) &&
           entry.date.size() == 10 && entry.date.substr(5) != "01-01";
  }
  std::vector<SyncEntry> Of(const std::vector<SyncEntry>& entries) const {
    std::vector<SyncEntry> in;
    for (const SyncEntry& entry : entries)
      if (Holds(entry)) in.push_back(entry);
    return in;
  }
};

// The day page changes of the plan, one per page.
std::vector<DayChange> DayChanges(const Year& year, const SyncPlan& plan) {
  std::map<std::pair<int, std::string>, DayChange> pages;
  auto page = [&](const SyncEntry& entry) -> DayChange& {
    DayChange& change = pages[{entry.book, entry.date}];
    change.book = entry.book;
    change.day = DayOfYearOf(year, std::atoi(entry.date.substr(5, 2).c_str()),
                             std::atoi(entry.date.substr(8, 2).c_str()));
    return change;
  };
  for (const SyncEntry& entry : plan.removeFromKal)
    page(entry).remove.push_back(entry.text);
  for (const SyncEntry& entry : plan.addToKal)
    page(entry).add.push_back(entry.text);
  std::vector<DayChange> changes;
  for (auto& [where, change] : pages)
    changes.push_back(std::move(change));
  return changes;
}

} // namespace

VdirNow ReadVdirNow(const std::string& vdir, const std::vector<Year>& years) {
  VdirListing listing;
  std::string why;
  if (!ReadVdir(vdir, listing, why)) Fail(why + "; nothing was changed");
  VdirNow now;
  now.skipped = listing.problems;
  std::map<std::string, std::string> nameOfUid;
  // One reader for all the files, each sent without waiting for the answer before.
  CalendarReader reader;
  std::vector<FileReading> readings;
  try {
    const CalendarReadOptions options = FileReadOptions(years);
    for (const VdirFile& file : listing.files)
      reader.Send(file.contents, "it", options);
    for (std::size_t i = 0; i < listing.files.size(); ++i)
      readings.push_back(ReadFileEntries(reader));
  } catch (ReaderFault& fault) {
    fault.message += "; nothing was changed";
    throw;
  }
  for (std::size_t i = 0; i < listing.files.size(); ++i) {
    const VdirFile& file = listing.files[i];
    FileReading& reading = readings[i];
    // A to-do, or an event of no year synced: nothing of kal's, left as it is.
    if (reading.why.empty() && reading.entries.empty()) continue;
    if (reading.why.empty() && nameOfUid.count(reading.uid) != 0) {
      reading.why = "has the UID of " + nameOfUid[reading.uid] + " too";
    }
    if (!reading.why.empty()) {
      now.skipped.push_back({file.name, reading.why});
      continue;
    }
    nameOfUid[reading.uid] = file.name;
    now.files.push_back({reading.uid, file.name, file.hash, std::move(reading.entries)});
  }
  return now;
}

YearSynced SyncYear(const Year& year, const VdirNow& now, const SyncOptions& options,
                    const std::string& statePath) {
  SyncState last;
  std::string why;
  if (const int rc = ReadSyncState(statePath, last, why); rc != platform::io::Ok) {
    Fail("cannot read the sync state " + Printable(statePath) + ": " + ResultText(rc));
  }
  if (!why.empty()) {
    Fail("the sync state " + Printable(statePath) + " is damaged (" + why +
         "); move it away and sync again: files and entries already alike are matched, "
         "nothing is doubled");
  }

  const Scope scope{year, std::set<int>(options.books.begin(), options.books.end())};
  std::vector<SyncFile> files;
  for (const SyncFile& file : now.files) {
    std::vector<SyncEntry> entries = scope.Of(file.entries);
    if (!entries.empty()) files.push_back({file.uid, file.name, file.hash, std::move(entries)});
  }
  std::set<std::string> unreadable;
  for (const VdirProblem& problem : now.skipped)
    unreadable.insert(problem.name);
  // A known file that cannot be read now is neither removed nor changed: it and the entries kal
  // holds for it are left as they were until it can be read again.
  std::vector<SyncFile> lastInScope, kept;
  std::multiset<SyncEntry> withheld;
  for (const SyncFile& file : last.files) {
    const std::vector<SyncEntry> entries = scope.Of(file.entries);
    if (entries.empty() && !file.entries.empty()) {
      kept.push_back(file); // another book's: left as it was
    } else if (unreadable.count(file.name) != 0) {
      kept.push_back(file);
      withheld.insert(entries.begin(), entries.end());
    } else {
      lastInScope.push_back({file.uid, file.name, file.hash, entries});
    }
  }
  std::vector<KalEntry> kal;
  for (KalEntry& entry : KalEntriesForSync(year, options.books)) {
    const auto found = withheld.find(entry.entry);
    if (found != withheld.end()) {
      withheld.erase(found);
    } else {
      kal.push_back(std::move(entry));
    }
  }
  SyncPlan plan = PlanSync(kal, files, lastInScope);
  // Nothing is written over a file that cannot be read: its entry waits for the next sync.
  std::erase_if(plan.sendToVdir, [&](const KalEntry& entry) {
    if (unreadable.count(VdirFileName(entry.uid)) == 0) return false;
    ++plan.counts.notSent;
    if (plan.counts.addedToVdir > 0) {
      --plan.counts.addedToVdir;
    } else { // it was counted with a removal as one change
      --plan.counts.changedInVdir;
      ++plan.counts.removedFromVdir;
    }
    return true;
  });
  YearSynced synced;
  synced.counts = plan.counts;
  if (options.dryRun) return synced;

  const std::vector<DayChange> changes = DayChanges(year, plan);
  const std::vector<std::vector<std::string>> unplaced = ApplyDayChanges(year, changes);
  std::set<SyncEntry> notPlaced;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    for (const std::string& text : unplaced[i]) {
      notPlaced.insert({changes[i].book, IsoDate(year, changes[i].day), text});
      ++synced.notPlaced;
      std::fprintf(stderr, "kal sync: no room on the %s page of %s for \"%s\"\n",
                   BookName(changes[i].book), IsoDate(year, changes[i].day).c_str(),
                   Printable(text).c_str());
    }
  }

  SyncState next;
  next.vdir = options.vdir;
  next.year = year.year;
  for (const SyncFile& file : plan.state) {
    bool whole = true;
    for (const SyncEntry& entry : file.entries)
      whole = whole && notPlaced.count(entry) == 0;
    if (whole) {
      next.files.push_back(file);
      continue;
    }
    // Not all of it is in kal: the state keeps what it knew, so the next sync tries again.
    for (const SyncFile& before : lastInScope)
      if (before.uid == file.uid) next.files.push_back(before);
  }
  // Removed before any is written: an entry whose highlight alone changed keeps its UID, and so
  // its file's name, and the new file must not go with the old.
  for (const std::string& name : plan.removeFromVdir) {
    if (const int rc = RemoveVdirFile(options.vdir, name); rc != platform::io::Ok) {
      Fail("cannot remove " + Printable(options.vdir) + "/" + name + ": " + ResultText(rc));
    }
  }
  for (const KalEntry& entry : plan.sendToVdir) {
    const std::string contents = EntryFileContents(year, entry, options.journalAsEvents);
    const std::string name = VdirFileName(entry.uid);
    if (const int rc = WriteVdirFile(options.vdir, name, contents); rc != platform::io::Ok) {
      Fail("cannot write " + Printable(options.vdir) + "/" + name + ": " + ResultText(rc));
    }
    next.files.push_back({entry.uid, name, ContentHash(contents), {entry.entry}});
  }
  next.files.insert(next.files.end(), kept.begin(), kept.end());
  // A sync that found nothing to do leaves even the state's file time alone.
  const bool sameState = FormatSyncState(next) == FormatSyncState(last);
  if (const int rc = sameState ? platform::io::Ok : WriteSyncState(statePath, next);
      rc != platform::io::Ok) {
    Fail("cannot write the sync state " + Printable(statePath) + ": " + ResultText(rc));
  }

  return synced;
}

} // namespace cli
