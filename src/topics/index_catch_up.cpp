/*
 * CatchUpIndex rescans one book and restores the old day map when the scan does not finish. It
 * writes the index only when the map changed, recording a failed write in IndexUpdatePending.
 * CatchUpIndexes skips all three books when the on-disk mark says the indexes match.
 * MarkIndexesWhenWritten sets that mark only when no book is pending and IndexIntact holds.
 */
#include "topics/index_catch_up.h"

#include "platform/files.h"
#include "state/index_utility_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/index_mark.h"
#include "topics/index_file.h"
#include "topics/topic_scan.h"

namespace topics {

bool CatchUpIndex(int book) {
  BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  if (index.TopicCount == 0) return false;
  // Copied so that a scan stopped part-way can be undone and a finished one compared.
  const BookIndex::DayMap before = index.TopicDayMap;
  // The index utility's full scan, without its screen: every topic marked afresh.
  if (ScanYear(book, kChoiceAll, nullptr) != ScanEnd::Done) {
    index.TopicDayMap = before;
    return false;
  }
  if (index.TopicDayMap == before) return false;
  auto& pending = shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
  // A failed write leaves the book pending, and a successful one clears any earlier pending state.
  pending = WriteIndex(book) != platform::io::Ok;
  return true;
}

void CatchUpIndexes() {
  if (store::IndexesMarkedCurrent(shell::startup.DataPath)) return;
  for (int book = 1; book <= 3; ++book)
    CatchUpIndex(book);
  // Called even after failed writes; it then makes no mark.
  MarkIndexesWhenWritten();
}

void MarkIndexesWhenWritten() {
  for (const bool pending : shell::flags.IndexUpdatePending)
    if (pending) return;
  if (shell::flags.IndexIntact) store::MarkIndexesCurrent(shell::startup.DataPath);
}

} // namespace topics
