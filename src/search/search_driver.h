// The search driver: one search of the current book from a start month to the end of the year,
// every matching entry line listed with its date, and optionally printed and dumped.
#pragma once

namespace search {

// The hit browser that takes the keys while the list waits (the day page layer provides it);
// it leaves the last key in key.
using BrowseFn = void(int& key);

// Runs the search the "search" command asked for (options.SearchText).
void SearchBook(BrowseFn& browse);

} // namespace search
