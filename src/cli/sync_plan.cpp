#include "cli/sync_plan.h"

#include <algorithm>
#include <map>
#include <set>

namespace cli {
namespace {

// kal's entries, each claimed by at most one file; identical entries are told apart by count.
class EntryPool {
public:
  explicit EntryPool(const std::vector<KalEntry>& kal) : kal_(kal), claimed_(kal.size(), false) {
    for (std::size_t i = 0; i < kal.size(); ++i)
      where_[kal[i].entry].push_back(i);
  }
  // Claims an unclaimed entry equal to entry: false when kal holds none left.
  bool Claim(const SyncEntry& entry) {
    const auto found = where_.find(entry);
    if (found == where_.end()) return false;
    for (std::size_t i : found->second) {
      if (!claimed_[i]) {
        claimed_[i] = true;
        return true;
      }
    }
    return false;
  }
  // Gives a claimed entry back, to be sent as kal's own.
  void Release(const SyncEntry& entry) {
    const auto found = where_.find(entry);
    if (found == where_.end()) return;
    for (auto i = found->second.rbegin(); i != found->second.rend(); ++i) {
      if (claimed_[*i]) {
        claimed_[*i] = false;
        return;
      }
    }
  }
  std::vector<KalEntry> Unclaimed() const {
    std::vector<KalEntry> left;
    for (std::size_t i = 0; i < kal_.size(); ++i)
      if (!claimed_[i]) left.push_back(kal_[i]);
    return left;
  }

private:
  const std::vector<KalEntry>& kal_;
  std::vector<bool> claimed_;
  std::map<SyncEntry, std::vector<std::size_t>> where_;
};

std::vector<SyncEntry> Sorted(std::vector<SyncEntry> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The entries of from that are not in taken, counted as a multiset.
std::vector<SyncEntry> Without(const std::vector<SyncEntry>& from,
                               const std::vector<SyncEntry>& taken) {
  std::multiset<SyncEntry> left(taken.begin(), taken.end());
  std::vector<SyncEntry> rest;
  for (const SyncEntry& entry : from) {
    const auto found = left.find(entry);
    if (found != left.end()) {
      left.erase(found);
    } else {
      rest.push_back(entry);
    }
  }
  return rest;
}

// A file's entries that kal lacks go in, but an unclaimed equal entry of kal is taken instead:
// it is this file's, put there by a sync that stopped before it wrote its state. True when
// anything had to be added.
bool AddMissing(const std::vector<SyncEntry>& entries, EntryPool& pool, SyncPlan& plan) {
  bool added = false;
  for (const SyncEntry& entry : entries) {
    if (pool.Claim(entry)) continue;
    plan.addToKal.push_back(entry);
    added = true;
  }
  return added;
}

// A removal and a new file on the same day and book are one entry changed in kal.
void PairChangesToVdir(SyncPlan& plan, const std::vector<SyncEntry>& removedEntries) {
  std::multiset<std::pair<int, std::string>> removedDays;
  for (const SyncEntry& entry : removedEntries)
    removedDays.insert({entry.book, entry.date});
  for (const KalEntry& sent : plan.sendToVdir) {
    const auto found = removedDays.find({sent.entry.book, sent.entry.date});
    if (found == removedDays.end()) continue;
    removedDays.erase(found);
    ++plan.counts.changedInVdir;
    --plan.counts.addedToVdir;
    --plan.counts.removedFromVdir;
  }
}

} // namespace

SyncPlan PlanSync(const std::vector<KalEntry>& kal, const std::vector<SyncFile>& vdir,
                  const std::vector<SyncFile>& last) {
  SyncPlan plan;
  EntryPool pool(kal);
  std::map<std::string, const SyncFile*> now;
  for (const SyncFile& file : vdir)
    now[file.uid] = &file;

  // What each known file stood for and kal still holds.
  std::vector<std::vector<SyncEntry>> held(last.size());
  for (std::size_t i = 0; i < last.size(); ++i)
    for (const SyncEntry& entry : last[i].entries)
      if (pool.Claim(entry)) held[i].push_back(entry);

  std::set<std::string> known;
  std::vector<SyncEntry> removedEntries; // of files removed for kal's sake
  for (std::size_t i = 0; i < last.size(); ++i) {
    const SyncFile& before = last[i];
    known.insert(before.uid);
    const bool kalChanged = held[i].size() != before.entries.size();
    const auto found = now.find(before.uid);
    if (found == now.end()) {
      // Removed in the vdir: what kal still holds of it goes; kal's own edits stay and are sent.
      for (const SyncEntry& entry : held[i])
        plan.removeFromKal.push_back(entry);
      if (!held[i].empty()) ++plan.counts.removedFromKal;
      continue;
    }
    const SyncFile& file = *found->second;
    const bool vdirChanged = Sorted(file.entries) != Sorted(before.entries);
    if (!vdirChanged && !kalChanged) {
      plan.state.push_back(file);
    } else if (!vdirChanged) {
      if (held[i].empty()) {
        plan.removeFromVdir.push_back(file.name);
        ++plan.counts.removedFromVdir;
        removedEntries.insert(removedEntries.end(), before.entries.begin(), before.entries.end());
      } else {
        // Part of a series changed in kal: a file cannot say that, so it stays as it was.
        // What kal holds that differs is kal's own and is sent on its own.
        ++plan.counts.notSent;
        plan.state.push_back(file);
      }
    } else if (!kalChanged) {
      // The entries it lost leave kal (claimed, so not sent); the ones it gained are added.
      for (const SyncEntry& entry : Without(before.entries, file.entries))
        plan.removeFromKal.push_back(entry);
      AddMissing(Without(file.entries, before.entries), pool, plan);
      ++plan.counts.changedInKal;
      plan.state.push_back(file);
    } else {
      // Both changed. Kal's version stays, sent as its own where it is not the file's.
      const std::vector<SyncEntry> kalOnly = Without(held[i], file.entries);
      for (const SyncEntry& entry : kalOnly)
        pool.Release(entry);
      if (AddMissing(Without(file.entries, Without(held[i], kalOnly)), pool, plan))
        ++plan.counts.conflicts;
      plan.state.push_back(file);
    }
  }

  for (const SyncFile& file : vdir) {
    if (known.count(file.uid) != 0) continue;
    if (AddMissing(file.entries, pool, plan)) ++plan.counts.addedToKal;
    plan.state.push_back(file);
  }

  // kal's entries that no file stands for. A UID some file still holds is not written over.
  std::set<std::string> taken;
  for (const SyncFile& file : vdir)
    taken.insert(file.uid);
  for (const std::string& name : plan.removeFromVdir)
    for (const SyncFile& file : vdir)
      if (file.name == name) taken.erase(file.uid);
  for (const KalEntry& entry : pool.Unclaimed()) {
    if (!taken.insert(entry.uid).second) {
      ++plan.counts.notSent;
      continue;
    }
    plan.sendToVdir.push_back(entry);
    ++plan.counts.addedToVdir;
  }
  PairChangesToVdir(plan, removedEntries);
  return plan;
}

} // namespace cli
