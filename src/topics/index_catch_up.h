// Bringing a book's topic index up to date with its day pages on disk. Marks reach the index
// file only at quit, so after a kill, a power cut or an error stop the pages saved before are
// on disk but the index does not know of them. At start, and when another year is swapped in,
// each book's pages are read once with the index utility's full scan and every topic's mark
// compared; the file is rewritten only when a mark differs. Fifty topics over a year take
// milliseconds, and no file is added.
#pragma once

namespace topics {

// Brings the loaded index of book (1..3) in line with the day files of the data directory.
// True when a mark changed; the file is then written at once, or left pending when it cannot
// be. Pages that cannot be read are left as the index has them.
bool CatchUpIndex(int book);

// The catch-up of the three books as a start or a change of year does it: skipped when the
// indexes are marked as matching the pages (store/index_mark.h), and the mark made afresh
// when every book's index is up to date afterwards.
void CatchUpIndexes();

// After the pending indexes were written (at the end, or before another year is opened): the
// mark made when none is left pending.
void MarkIndexesWhenWritten();

} // namespace topics
