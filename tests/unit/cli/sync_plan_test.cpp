// The three-way decision of kal sync: every way kal, the vdir and the last sync's state can
// differ, and what each side must hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/sync_plan.h"

using cli::KalEntry;
using cli::PlanSync;
using cli::SyncCounts;
using cli::SyncEntry;
using cli::SyncFile;
using cli::SyncPlan;

namespace {

SyncEntry E(const std::string& date, const std::string& text, int book = 1) {
  return {book, date, text};
}
KalEntry K(const SyncEntry& entry) { return {entry, "kal-" + entry.date + "-" + entry.text}; }
SyncFile F(const std::string& uid, const std::string& hash, std::vector<SyncEntry> entries) {
  return {uid, uid + ".ics", hash, std::move(entries)};
}

std::vector<SyncEntry> Sorted(std::vector<SyncEntry> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}
std::vector<SyncEntry> Sent(const SyncPlan& plan) {
  std::vector<SyncEntry> sent;
  for (const KalEntry& entry : plan.sendToVdir)
    sent.push_back(entry.entry);
  return Sorted(sent);
}

const SyncEntry kDentist = E("2026-03-05", "9:00 Dentist");
const SyncEntry kDentistLater = E("2026-03-05", "11:00 Dentist");
const SyncEntry kDentistAt10 = E("2026-03-05", "10:00 Dentist");
const SyncEntry kBank = E("2026-03-06", "*Call the bank");
const SyncEntry kThoughts = E("2026-03-06", "Thoughts", 2);
const SyncEntry kNew = E("2026-03-07", "New");

TEST(SyncPlan, TheFirstSyncSendsKalsEntriesTakesTheVdirsAndDuplicatesNothing) {
  // The vdir already holds the dentist (written by an earlier sync whose state was lost) and a
  // file from the phone; kal holds the dentist and the bank.
  const SyncPlan plan = PlanSync(
      {K(kDentist), K(kBank)},
      {F("kal-2026-03-05-9:00 Dentist", "h1", {kDentist}), F("phone-1", "h2", {kThoughts})}, {});
  EXPECT_EQ(Sent(plan), std::vector<SyncEntry>{kBank});
  EXPECT_EQ(plan.addToKal, std::vector<SyncEntry>{kThoughts});
  EXPECT_TRUE(plan.removeFromKal.empty());
  EXPECT_TRUE(plan.removeFromVdir.empty());
  EXPECT_EQ(plan.state.size(), 2u);
  SyncCounts counts;
  counts.addedToKal = 1;
  counts.addedToVdir = 1;
  EXPECT_EQ(plan.counts, counts);
}

TEST(SyncPlan, NothingChangedChangesNothingButAFreshHashIsKept) {
  const std::vector<SyncFile> last = {F("a", "h1", {kDentist}), F("b", "h2", {kBank})};
  SyncPlan plan = PlanSync({K(kBank), K(kDentist)}, last, last);
  EXPECT_TRUE(plan.addToKal.empty() && plan.removeFromKal.empty() && plan.sendToVdir.empty() &&
              plan.removeFromVdir.empty());
  EXPECT_EQ(plan.state, last);
  EXPECT_EQ(plan.counts, SyncCounts{});

  // Rewritten by another program with the same meaning (reordered properties, say).
  plan = PlanSync({K(kBank), K(kDentist)}, {F("a", "h9", {kDentist}), F("b", "h2", {kBank})}, last);
  EXPECT_TRUE(plan.addToKal.empty() && plan.removeFromKal.empty());
  EXPECT_EQ(plan.counts, SyncCounts{});
  EXPECT_EQ(plan.state[0].hash, "h9");
}

// One known file "a" standing for the dentist, each side changing it or not.
struct Case {
  const char* what;
  std::vector<SyncEntry> kal;      // kal's entries now
  std::vector<SyncFile> vdir;      // the vdir now
  std::vector<SyncEntry> addToKal; // what the sync must do
  std::vector<SyncEntry> removeFromKal;
  std::vector<SyncEntry> sent;
  std::vector<std::string> removeFromVdir;
  std::vector<std::string> stateUids; // the files the state holds afterwards
  SyncCounts counts;
};

SyncCounts Counts(std::initializer_list<std::pair<int SyncCounts::*, int>> set) {
  SyncCounts counts;
  for (const auto& [field, value] : set)
    counts.*field = value;
  return counts;
}

TEST(SyncPlan, EachSideChangingOneKnownEntry) {
  using C = SyncCounts;
  const SyncFile known = F("a", "h1", {kDentist});
  const Case cases[] = {
      {"deleted in kal",
       {kBank},
       {known, F("b", "h2", {kBank})},
       {},
       {},
       {},
       {"a.ics"},
       {"b"},
       Counts({{&C::removedFromVdir, 1}})},
      {"edited in kal",
       {kDentistLater, kBank},
       {known, F("b", "h2", {kBank})},
       {},
       {},
       {kDentistLater},
       {"a.ics"},
       {"b"},
       Counts({{&C::changedInVdir, 1}})},
      {"changed in the vdir",
       {kDentist, kBank},
       {F("a", "h9", {kDentistLater}), F("b", "h2", {kBank})},
       {kDentistLater},
       {kDentist},
       {},
       {},
       {"a", "b"},
       Counts({{&C::changedInKal, 1}})},
      {"removed in the vdir",
       {kDentist, kBank},
       {F("b", "h2", {kBank})},
       {},
       {kDentist},
       {},
       {},
       {"b"},
       Counts({{&C::removedFromKal, 1}})},
      {"edited on both sides: both kept",
       {kDentistAt10, kBank},
       {F("a", "h9", {kDentistLater}), F("b", "h2", {kBank})},
       {kDentistLater},
       {},
       {kDentistAt10},
       {},
       {"a", "b"},
       Counts({{&C::conflicts, 1}, {&C::addedToVdir, 1}})},
      {"deleted in kal, changed in the vdir: the change comes back",
       {kBank},
       {F("a", "h9", {kDentistLater}), F("b", "h2", {kBank})},
       {kDentistLater},
       {},
       {},
       {},
       {"a", "b"},
       Counts({{&C::conflicts, 1}})},
      {"edited in kal, removed in the vdir: kal's edit is sent",
       {kDentistAt10, kBank},
       {F("b", "h2", {kBank})},
       {},
       {},
       {kDentistAt10},
       {},
       {"b"},
       Counts({{&C::addedToVdir, 1}})},
      {"both made the same edit",
       {kDentistLater, kBank},
       {F("a", "h9", {kDentistLater}), F("b", "h2", {kBank})},
       {},
       {},
       {},
       {},
       {"a", "b"},
       {}},
      {"stopped after kal took the vdir's change, before the state: no duplicate",
       {kDentistLater, kBank},
       {F("a", "h9", {kDentistLater}), F("b", "h2", {kBank})},
       {},
       {},
       {},
       {},
       {"a", "b"},
       {}},
      {"stopped after the file was written, before the state: not sent twice",
       {kDentist, kBank, kNew},
       {known, F("b", "h2", {kBank}), F("kal-new", "h3", {kNew})},
       {},
       {},
       {},
       {},
       {"a", "b", "kal-new"},
       {}},
      {"a new file from the phone",
       {kDentist, kBank},
       {known, F("b", "h2", {kBank}), F("phone-2", "h3", {kNew})},
       {kNew},
       {},
       {},
       {},
       {"a", "b", "phone-2"},
       Counts({{&C::addedToKal, 1}})},
  };
  for (const Case& c : cases) {
    std::vector<KalEntry> kal;
    for (const SyncEntry& entry : c.kal)
      kal.push_back(K(entry));
    const SyncPlan plan = PlanSync(kal, c.vdir, {known, F("b", "h2", {kBank})});
    EXPECT_EQ(Sorted(plan.addToKal), Sorted(c.addToKal)) << c.what;
    EXPECT_EQ(Sorted(plan.removeFromKal), Sorted(c.removeFromKal)) << c.what;
    EXPECT_EQ(Sent(plan), Sorted(c.sent)) << c.what;
    EXPECT_EQ(plan.removeFromVdir, c.removeFromVdir) << c.what;
    std::vector<std::string> uids;
    for (const SyncFile& file : plan.state)
      uids.push_back(file.uid);
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(uids, c.stateUids) << c.what;
    EXPECT_EQ(plan.counts, c.counts) << c.what;
  }
}

TEST(SyncPlan, ASeriesIsNeverCutToPieces) {
  const SyncEntry monday = E("2026-03-02", "Yoga"), nextMonday = E("2026-03-09", "Yoga");
  const SyncFile series = F("yoga", "h1", {monday, nextMonday});

  // One occurrence deleted in kal: the series stays whole in the vdir, reported as not sent.
  SyncPlan plan = PlanSync({K(nextMonday)}, {series}, {series});
  EXPECT_TRUE(plan.removeFromVdir.empty());
  EXPECT_TRUE(plan.addToKal.empty());
  EXPECT_EQ(plan.counts.notSent, 1);
  EXPECT_EQ(plan.state, std::vector<SyncFile>{series});

  // One occurrence edited in kal: the edit goes out as an entry of its own.
  const SyncEntry moved = E("2026-03-09", "Yoga at 7");
  plan = PlanSync({K(monday), K(moved)}, {series}, {series});
  EXPECT_EQ(Sent(plan), std::vector<SyncEntry>{moved});
  EXPECT_EQ(plan.counts.notSent, 1);

  // Every occurrence deleted: the series goes.
  plan = PlanSync({}, {series}, {series});
  EXPECT_EQ(plan.removeFromVdir, std::vector<std::string>{"yoga.ics"});

  // The series changed in the vdir: only the occurrences that differ change in kal.
  const SyncEntry third = E("2026-03-16", "Yoga");
  plan = PlanSync({K(monday), K(nextMonday)}, {F("yoga", "h2", {monday, third})}, {series});
  EXPECT_EQ(plan.removeFromKal, std::vector<SyncEntry>{nextMonday});
  EXPECT_EQ(plan.addToKal, std::vector<SyncEntry>{third});
}

TEST(SyncPlan, IdenticalEntriesAreCountedOneByOne) {
  // Two identical entries on one day, each with its file; the phone adds a third.
  const SyncFile first = F("a1", "h1", {kDentist}), second = F("a2", "h2", {kDentist});
  SyncPlan plan = PlanSync({K(kDentist), K(kDentist)}, {first, second, F("a3", "h3", {kDentist})},
                           {first, second});
  EXPECT_EQ(plan.addToKal, std::vector<SyncEntry>{kDentist});
  EXPECT_TRUE(plan.sendToVdir.empty());

  // One of the two deleted in kal: one file goes, not both.
  plan = PlanSync({K(kDentist)}, {first, second}, {first, second});
  EXPECT_EQ(plan.removeFromVdir.size(), 1u);
  EXPECT_TRUE(plan.removeFromKal.empty());
}

TEST(SyncPlan, AFileIsNeverWrittenOverAnotherWithTheSameUid) {
  // The phone holds a file under the UID kal would give its entry, saying something else.
  const KalEntry entry = K(kDentist);
  const SyncFile other = F(entry.uid, "h1", {kBank});
  const SyncPlan plan = PlanSync({entry}, {other}, {});
  EXPECT_EQ(plan.addToKal, std::vector<SyncEntry>{kBank});
  EXPECT_TRUE(plan.sendToVdir.empty());
  EXPECT_EQ(plan.counts.notSent, 1);
}

} // namespace
