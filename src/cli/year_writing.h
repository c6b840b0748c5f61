// What a subcommand that writes a year does around its saves: the year's lock, the save a
// stopped kal left in the journal, and the program-wide location the day page and topic index
// code work on.
#pragma once

#include <string>

#include "cli/year_data.h"
#include "platform/files.h"
#include "store/record_journal.h"

namespace cli {

// Takes the year's lock for the rest of the run and finishes a save a stopped kal left in the
// journal; Fail()s, ending with ending ("nothing was added"), when it cannot.
void TakeYearForWriting(const Year& year, const std::string& ending);

// For a subcommand that saves one page right after it starts: the year's lock taken through
// calendar, its calendy.dat open already (OpenYear), held while calendar stays open. Fail()s,
// ending with ending, when it cannot.
void LockYearThrough(const Year& year, platform::RecordFile& calendar, const std::string& ending);

// The file of the current page (GoToDay) open for writing: calendar itself when the page is in
// calendy.dat, else that file opened into other; and the journal opened through it, which puts
// a save a stopped kal left in place before the page is read. Fail()s, ending with ending, when
// either cannot be had.
platform::RecordFile& OpenDayForWriting(const Year& year, platform::RecordFile& calendar,
                                        platform::RecordFile& other, store::JournalWriter& journal,
                                        const std::string& ending);

// Sets the data directory, book and day that ReadDayPage, SaveDayPageQuietly and the topic
// index code work on.
void GoToDay(const Year& year, int book, int day);

} // namespace cli
