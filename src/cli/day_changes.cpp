/*
 * Edits day pages from the command line and keeps their topic indexes in step. ApplyDayChanges
 * loads the index of every book the changes touch, then per change reads the page into the shared
 * store::DayPage, edits it through ChangePage, refreshes its topic marks and saves it; the indexes
 * left pending are written last. The IndexUpdatePending flags in shell::flags carry each refresh's
 * result to that final write.
 */
#include "cli/day_changes.h"

#include <array>

#include "cli/year_writing.h"

#include "platform/files.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/day_page_io.h"
#include "store/index_mark.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"

namespace cli {
namespace {

// The word the save drops an entry for.
constexpr const char* kDeleted = "delete";

std::string TrimRight(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The page in memory changed as asked; the additions it had no room for.
std::vector<std::string> ChangePage(const DayChange& change) {
  // Each removal takes the first untaken slot from 1 to count whose text, trailing blanks dropped,
  // equals it, and puts there the next addition or the delete word; taken stops two equal removals
  // from hitting one slot. Example: entries A, B, remove {A}, add {X, Y}: slot 1 becomes X and Y
  // is appended as entry 3.
  auto& page = store::DayPage;
  std::array<bool, 13> taken{};
  std::size_t next = 0;
  for (const std::string& text : change.remove) {
    for (int i = 1; i <= page.count; ++i) {
      const auto slot = static_cast<std::size_t>(i);
      if (taken[slot] || TrimRight(page.entries[slot]) != text) continue;
      taken[slot] = true;
      page.entries[slot] = next < change.add.size()
                               ? store::FitWidth(change.add[next++], store::kSlotWidth)
                               : kDeleted;
      break;
    }
  }
  // Additions not placed in removed slots are appended; once count reaches kMaxEntries the rest go
  // back to the caller.
  std::vector<std::string> left;
  for (; next < change.add.size(); ++next) {
    if (page.count >= store::kMaxEntries) {
      left.push_back(change.add[next]);
      continue;
    }
    page.entries[static_cast<std::size_t>(++page.count)] =
        store::FitWidth(change.add[next], store::kSlotWidth);
  }
  page.moveSource = 0;
  page.moveTarget = 0;
  return left;
}

} // namespace

std::vector<std::vector<std::string>> ApplyDayChanges(const Year& year,
                                                      const std::vector<DayChange>& changes) {
  // Every index is loaded before any page changes, so an unreadable one fails with nothing
  // changed; a missing index file is allowed, and that book's marks are then neither refreshed nor
  // written.
  std::array<bool, 3> indexed{};
  for (int book = 1; book <= 3; ++book) {
    bool used = false;
    for (const DayChange& change : changes)
      used = used || change.book == book;
    if (!used) continue;
    GoToDay(year, book, 2);
    const int rc = topics::LoadIndex(book);
    if (rc != platform::io::Ok && rc != platform::io::FileNotFound) {
      Fail("cannot read the topic index " + Printable(year.dataPath) + store::IndexFileName(book) +
           ": " + ResultText(rc) + "; nothing was changed");
    }
    indexed[static_cast<std::size_t>(book - 1)] = rc == platform::io::Ok;
  }

  // As kal add does: where a page's topic marks change, the mark that the indexes match the
  // pages goes before the page; made again at the end where it was there.
  const bool markedCurrent = !changes.empty() && store::IndexesMarkedCurrent(year.dataPath);
  std::vector<std::vector<std::string>> unplaced;
  for (const DayChange& change : changes) {
    GoToDay(year, change.book, change.day);
    const std::string dayFile =
        Printable(year.dataPath) + store::DataFileName(commands::nav.FileNumber);
    const int rc = store::ReadDayPage();
    if (rc != platform::io::Ok) Fail("cannot read " + dayFile + ": " + ResultText(rc));
    unplaced.push_back(ChangePage(change));
    const auto pending = static_cast<std::size_t>(change.book - 1);
    // Cleared so only this page's refresh can set it, which removes the indexes-current mark
    // before the page is saved; the earlier value is then ORed back for the final write.
    const bool wasPending = shell::flags.IndexUpdatePending[pending];
    shell::flags.IndexUpdatePending[pending] = false;
    if (indexed[pending]) topics::RefreshDayInIndex();
    if (shell::flags.IndexUpdatePending[pending]) store::UnmarkIndexesCurrent(year.dataPath);
    shell::flags.IndexUpdatePending[pending] =
        shell::flags.IndexUpdatePending[pending] || wasPending;
    if (!store::SaveDayPageQuietly()) {
      // The journal check picks the message: a record the journal holds is not lost.
      if (store::JournalHoldsRecord(year.dataPath, commands::nav.FileNumber,
                                    commands::nav.TargetDay, store::EncodeDayPage().record)) {
        Fail("cannot write " + dayFile + " in place; the page is kept in " +
             Printable(year.dataPath) + store::kJournalName + " and goes in at the next start");
      }
      Fail("cannot write " + dayFile);
    }
  }

  for (int book = 1; book <= 3; ++book) {
    if (!indexed[static_cast<std::size_t>(book - 1)] ||
        !shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)]) {
      continue;
    }
    GoToDay(year, book, 2);
    if (const int rc = topics::WriteIndex(book); rc != platform::io::Ok) {
      Fail("the pages are saved, but the topic index " + Printable(year.dataPath) +
           store::IndexFileName(book) + " could not be written: " + ResultText(rc));
    }
  }
  if (markedCurrent) store::MarkIndexesCurrent(year.dataPath);
  return unplaced;
}

} // namespace cli
