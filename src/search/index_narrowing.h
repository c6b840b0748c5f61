// Narrowing a Boolean search with the book's topic index: days that cannot hold a hit are not
// read at all.
#pragma once

namespace search {

// Chooses the topics a day must carry (query.QueryStatus 5: every one, 6: at least one) or
// leaves the index out (1). MatchedTopics holds each topic once and at most 24; a query that
// would need more reads every day.
void NarrowByIndex(int book);

// The next day to read after day (which it advances), keeping run.Month/MonthDay in step with
// the days skipped; beyond run.LastDay when none is left.
void NextCandidateDay(int book, int& day);

} // namespace search
