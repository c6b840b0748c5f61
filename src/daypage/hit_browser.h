// The browser over the hits of the running search: a pointer over the listed hits, pages of
// 19, and a hit's day page opened with the search terms marked.
#pragma once

#include <string>

namespace daypage {

// Reads a day of the current book into the browse copy; the current day page is not touched.
void LoadBrowsePage(int dayOfYear);
// 0 next page, 1 previous page, any other value redraws the page starting at PageFirstHit.
void ShowHitPage(int direction);
// Marks the search terms on the browse page shown on screen.
void MarkSearchTerms();
// The key loop; returns when the user leaves the browser with the last key in `key`
// (the scan code after an extended key).
void BrowseHits(int& key);

} // namespace daypage
