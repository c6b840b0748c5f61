// The parts of one search run shared by the driver's steps: the list area, the pause and the
// day loop. Internal to the search driver.
#pragma once

#include <string>
#include <string_view>

#include "search/search_driver.h"

namespace search {

// Printing or dumping: the list neither pauses nor records hits for the browser.
bool Outputting();

// The label of a date: "jan  5", "jan 15".
std::string DateLabel(int month, int monthDay);

// The search window (screen rows 3 to 25), where every position of the status panel lies.
void UseSearchWindow();

// Empties the list area and starts a new screen page of hits.
void StartNewPage();

// The list is full: waits (in the browser when it can browse). False when the search stops.
bool PagePause(BrowseFn& browse);

// Reads the days from startDay to the end of the year and lists the hits of request.
void RunDayLoop(int startDay, std::string_view request, BrowseFn& browse);

} // namespace search
