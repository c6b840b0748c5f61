/*
 * Converts between kal's day pages and the one-component .ics files of a vdir for the sync.
 * KalEntriesForSync lists each placed entry with its export UID, and EntryFileContents turns one
 * such entry back into a whole calendar file, stamped with the current UTC time. FileReadOptions
 * and ReadFileEntries work as a pair: files are sent to a CalendarReader with those options, and
 * each ReadFileEntries call takes the next answer and reduces it to one UID and its dated entries,
 * or to a reason the file is skipped.
 */
#include "cli/sync_ics.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "cli/calendar_reader.h"
#include "cli/day_output.h"
#include "cli/ics_entry.h"
#include "cli/ics_import.h"
#include "cli/ics_read.h"
#include "cli/text_codec.h"

namespace cli {

std::vector<KalEntry> KalEntriesForSync(const Year& year, const std::vector<int>& books) {
  std::vector<KalEntry> found;
  // PlaceEntries fills this array and returns how many slots it used; the same array is reused for
  // every day.
  std::array<PlacedEntry, 10> placed;
  for (int book : books) {
    DayRecords records(year, book, 2, year.LastDay());
    // The loop starts at day 2 because day 1 is the undated General List.
    for (int day = 2; day <= year.LastDay(); ++day) {
      const int count = PlaceEntries(book, day, records.Of(day), placed);
      for (int i = 0; i < count; ++i) {
        const PlacedEntry& entry = placed[static_cast<std::size_t>(i)];
        KalEntry kal;
        kal.entry = {book, IsoDate(year, day),
                     (entry.highlighted ? "*" : "") + std::string(entry.text)};
        AppendEntryUid(kal.uid, year, entry);
        kal.occurrence = entry.occurrence;
        found.push_back(std::move(kal));
      }
    }
  }
  return found;
}

std::string EntryFileContents(const Year& year, const KalEntry& kal, bool journalAsEvents) {
  // The date is "YYYY-MM-DD": the month is read from characters 5-6 and the day from characters
  // 8-9, then turned back into a day of the year.
  const PlacedEntry entry =
      EntryOf(kal.entry.book,
              DayOfYearOf(year, std::atoi(kal.entry.date.substr(5, 2).c_str()),
                          std::atoi(kal.entry.date.substr(8, 2).c_str())),
              kal.entry.text, kal.occurrence);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  // The stamp is 16 characters, well within the 32-byte buffer.
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kalmote//kal 2.0//EN\r\n";
  AppendEntryComponent(out, year, entry,
                       journalAsEvents ? JournalForm::Events : JournalForm::Journals, stamp);
  out += "END:VCALENDAR\r\n";
  return out;
}

CalendarReadOptions FileReadOptions(const std::vector<Year>& years) {
  CalendarReadOptions options;
  for (const Year& year : years)
    options.years.push_back(year.year);
  // Sorting makes the years give the same options whatever order they were opened in.
  std::sort(options.years.begin(), options.years.end());
  return options;
}

FileReading ReadFileEntries(CalendarReader& reader) {
  FileReading reading;
  CalendarRead read;
  try {
    read = reader.Receive();
  } catch (const ReaderFault&) {
    // Rethrown so that ReadVdirNow fails the whole sync instead of skipping one file.
    throw; // no fault of the file's
  } catch (const Failure& failure) {
    reading.why = failure.message; // "it line 3: what"
    return reading;
  }
  std::set<std::string> uids;
  for (const ReadEntry& entry : read.entries)
    uids.insert(entry.uid);
  // The size check comes first, so a mix of an empty UID and a real one reports two components. A
  // file with no entries leaves both uid and why empty.
  if (uids.size() > 1) {
    reading.why = "holds " + std::to_string(uids.size()) + " components (one a file)";
  } else if (uids.count("") != 0) {
    reading.why = "has no UID";
  } else if (!uids.empty()) {
    reading.uid = *uids.begin();
  }
  if (!reading.why.empty()) return reading;
  for (const ReadEntry& read : read.entries) {
    const NewEntry entry = NewEntryOf(read);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", entry.year, entry.month, entry.day);
    reading.entries.push_back({entry.book, date, entry.entry});
  }
  return reading;
}

} // namespace cli
