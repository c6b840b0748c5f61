// New entries put into the day pages of their years, as kal import (and kal sync) bring them
// in from a calendar file: each page saved with the journaled save, the topic indexes brought
// up to date, an entry already on its page not added again, and a full page never overwritten.
#pragma once

#include <string>
#include <vector>

#include "cli/ics_read.h"
#include "cli/year_data.h"

namespace cli {

struct NewEntry {
  int year = 0;
  int month = 1;
  int day = 1;
  int book = 1;
  std::string entry; // code page bytes as stored, unpadded: "*" in front when highlighted
  bool cut = false;  // it was cut to fit
  int unmapped = 0;  // characters that became "?"
};

struct ImportOutcome {
  int added = 0;
  int alreadyThere = 0;             // the same text (highlighted or not) stood on the page already
  int cut = 0;                      // of the added entries
  int unmapped = 0;                 // of the added entries
  std::vector<std::string> dayFull; // the date of each entry its page had no room for
  std::vector<std::string> otherYears; // the date of each entry of a year not at hand
};

// An entry read from a calendar as its page stores it: code page 437 as typed text becomes
// ("?" for a character the code page lacks, counted), cut at the 49 characters a typed entry
// holds (kal's own entries come back whole: one without a highlight may fill all 50).
NewEntry NewEntryOf(const ReadEntry& read);

// The data year and every formatted year beside it: the years an import may write.
std::vector<Year> YearsAtHand(const Year& dataYear);

// Puts entries on their pages, in the order given within each page. Every year written is
// locked first, for the whole run. An entry is added unless its page already holds the same
// text (counted once per entry there: two of a text on a page take two), and only where the
// page has a free slot. With dryRun nothing is written and nothing is locked. A save that fails
// Fail()s naming the days whose pages were saved; each page is either as it was or holds all
// of its new entries.
ImportOutcome PutOnPages(const std::vector<Year>& years, const std::vector<NewEntry>& entries,
                         bool dryRun, const std::string& ending);

} // namespace cli
