// Between kal's entries and the vdir's files: an entry as the one component of a file, and a
// file as the entries it stands for. Both ways are those of export and import.
#pragma once

#include <string>
#include <vector>

#include "cli/calendar_reader.h"
#include "cli/sync_plan.h"
#include "cli/year_data.h"

namespace cli {

// Every entry of the books in the year (the General List, which has no date, left out), with
// the UID export gives it.
std::vector<KalEntry> KalEntriesForSync(const Year& year, const std::vector<int>& books);

// The file of one entry: a calendar holding its one component, as export writes it.
std::string EntryFileContents(const Year& year, const KalEntry& entry, bool journalAsEvents);

// The options every file of the vdir is read with: a recurring event is expanded over the years
// synced.
CalendarReadOptions FileReadOptions(const std::vector<Year>& years);

// What a file of the vdir stands for, read as import reads it.
struct FileReading {
  std::string why; // empty when the file could be read
  std::string uid;
  std::vector<SyncEntry> entries; // every day it falls on, whatever the year or book
};
// From the reader's next answer, for the file sent to it in that turn (with FileReadOptions). A
// fault of the reader's own (ReaderFault) is thrown, not taken for the file's.
FileReading ReadFileEntries(CalendarReader& reader);

} // namespace cli
