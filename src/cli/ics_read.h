// Entries from an iCalendar file. libical parses the file (line folding, escapes, parameters,
// time zones and recurrence); this turns each event and journal entry into the entries it
// stands for on its days, in the local time of this machine:
//   - a component that carries kal's marks (ics_entry.h) goes back to its book with its
//     highlight and its exact text; others: events to eventBook, journal entries to
//     journalBook; highlighted where CATEGORIES holds "Highlighted";
//   - an all-day event is its SUMMARY on each of its days; a timed one "H:MM SUMMARY" on its
//     first day and its SUMMARY on each further day it reaches (one from midnight lasting whole
//     days is all-day);
//   - recurring ones (RRULE, RDATE, EXDATE and RECURRENCE-ID overrides) are expanded within the
//     years given and nowhere else, so an endless rule costs no more than those years;
//   - to-dos, free/busy and other components, and events without a date or a text, are skipped
//     and counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Bigger input is refused before it is parsed: a full year of kal's three books is about 4 MB.
constexpr std::size_t kMostCalendarBytes = 16u << 20;

struct CalendarReadOptions {
  std::vector<int> years; // the years whose days may receive entries, ascending
  int eventBook = 1;      // unmarked events
  int journalBook = 2;    // unmarked journal entries
};

struct ReadEntry {
  int year = 0;
  int month = 1;
  int day = 1;
  int book = 1;
  std::string text; // UTF-8 as the component gives it: no highlight mark
  bool highlighted = false;
  bool fromKal = false;  // it carries kal's book mark: its text is kal's own
  std::string uid;       // its component's UID, empty where it has none
  int minutes = -1;      // the start of a timed event, on its first day
  int line = 0;          // where its component begins
  std::size_t order = 0; // its component's place in the file
};

struct CalendarRead {
  std::vector<ReadEntry> entries; // in the order of the file; an event's days in date order
  int skipped = 0;
};

// The entries of the file, whatever their years: a single event of another year is there with
// its date for the caller to count. Fail()s with one line "NAME line N: what" for input that is
// not iCalendar, a broken line or value, a bad date, or a rule that repeats more often than the
// years can hold.
CalendarRead ReadCalendar(std::string_view bytes, const std::string& name,
                          const CalendarReadOptions& options);

} // namespace cli
