// What `kal sync` does, decided from three views of the same book: the entries kal holds now,
// the files the vdir holds now, and what both held when the last sync ended. Pure: nothing is
// read or written here, so every case of the three-way decision is tested on its own.
#pragma once

#include <compare>
#include <string>
#include <vector>

namespace cli {

// One entry of a day page as the sync compares it: the stored text without its trailing blanks,
// "*" in front when highlighted.
struct SyncEntry {
  int book = 1;     // 1 appointments, 2 journal, 3 diary
  std::string date; // "2026-12-15"
  std::string text;
  auto operator<=>(const SyncEntry&) const = default;
};

// An entry of kal, with the UID an export gives it (date, book, text and its occurrence).
struct KalEntry {
  SyncEntry entry;
  std::string uid;
  int occurrence = 1; // among the entries of the same text on its page, as its UID counts them
};

// One file of the vdir: its component's UID, its name, the hash of its bytes, and the entries
// it stands for in kal (several for an event over several days or a recurring series).
struct SyncFile {
  std::string uid;
  std::string name;
  std::string hash;
  std::vector<SyncEntry> entries;
  auto operator<=>(const SyncFile&) const = default;
};

struct SyncCounts {
  int addedToKal = 0, changedInKal = 0, removedFromKal = 0;
  int addedToVdir = 0, changedInVdir = 0, removedFromVdir = 0;
  int conflicts = 0; // both sides changed one entry: both versions kept
  int notSent = 0;   // kal changed a part of a series or of an event over several days
  auto operator<=>(const SyncCounts&) const = default;
};

struct SyncPlan {
  std::vector<SyncEntry> removeFromKal;
  std::vector<SyncEntry> addToKal;
  std::vector<KalEntry> sendToVdir;        // each becomes a new file named for its UID
  std::vector<std::string> removeFromVdir; // file names
  // The state once the plan is carried out, but for the files still to be written, which join
  // it with the hash of what was written. Each file's entries are what kal holds for it.
  std::vector<SyncFile> state;
  SyncCounts counts;
};

// The three-way decision. Every list holds only what lies in the books and years being synced.
// - A file unchanged since the last sync whose entries kal no longer holds was deleted or edited
//   in kal: it is removed (an edit is a new entry, sent as a new file). A series that lost only
//   some of its entries stays as it was, counted as not sent.
// - A file changed in the vdir replaces its entries in kal; a file gone takes them away; a new
//   file adds its entries.
// - Both changed: kal's version stays and the file's entries are added beside it (a conflict
//   kept), so nothing is lost.
// - Entries kal holds that no file stands for are sent as new files.
// Adding never duplicates: an entry a file stands for that kal already holds, and no other file
// claims, is taken as that file's (a sync stopped after writing kal but before its state).
SyncPlan PlanSync(const std::vector<KalEntry>& kal, const std::vector<SyncFile>& vdir,
                  const std::vector<SyncFile>& last);

} // namespace cli
