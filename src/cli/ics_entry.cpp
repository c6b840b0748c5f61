#include "cli/ics_entry.h"

#include <algorithm>
#include <cstring>

#include "cli/arguments.h"
#include "cli/entry_time.h"
#include "cli/ics_text.h"
#include "store/record_layout.h"

namespace cli {
namespace {

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// The writers below put their text at a raw pointer into room the component made and return
// where they stopped: a component is ~25 pieces, and a string append a piece was most of an
// export's time.

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* PutHex(char* at, std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 8; ++i)
    at[i] = kDigits[(value >> (28 - 4 * i)) & 0xF];
  return at + 8;
}

char* PutNumber(char* at, int value, int digits) {
  char text[12];
  char* const end = text + sizeof text;
  char* from = end;
  do {
    *--from = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 || end - from < digits);
  return Put(at, std::string_view(from, static_cast<std::size_t>(end - from)));
}

// YYYYMMDD of a day of the year; the day after December 31 is January 1 of the next year.
char* PutDate(char* at, const Year& year, int day) {
  if (day > year.LastDay()) return Put(PutNumber(at, year.year + 1, 4), "0101");
  const MonthDay date = MonthDayOf(year, day);
  if (year.year < 1000 || year.year > 9999)
    return PutNumber(PutNumber(PutNumber(at, year.year, 4), date.month, 2), date.day, 2);
  // Every year kal keeps has four digits: the date in one piece.
  at[0] = static_cast<char>('0' + year.year / 1000);
  at[1] = static_cast<char>('0' + year.year / 100 % 10);
  at[2] = static_cast<char>('0' + year.year / 10 % 10);
  at[3] = static_cast<char>('0' + year.year % 10);
  at[4] = static_cast<char>('0' + date.month / 10);
  at[5] = static_cast<char>('0' + date.month % 10);
  at[6] = static_cast<char>('0' + date.day / 10);
  at[7] = static_cast<char>('0' + date.day % 10);
  return at + 8;
}

char* PutTime(char* at, int minutes) {
  *at++ = 'T';
  at = PutNumber(at, minutes / 60, 2);
  at = PutNumber(at, minutes % 60, 2);
  return Put(at, "00");
}

// date: the page's YYYYMMDD, or empty for the General List.
char* PutUid(char* at, const Year& year, const PlacedEntry& entry, std::string_view date,
             std::string_view book) {
  at = entry.day == 1 ? Put(PutNumber(at, year.year, 4), "-general") : Put(at, date);
  *at++ = '-';
  at = Put(at, book);
  *at++ = '-';
  at = PutHex(at, EntryTextHash(entry.text));
  if (entry.occurrence > 1) {
    *at++ = '-';
    at = PutNumber(at, entry.occurrence, 1);
  }
  return Put(at, "@kalmote");
}

// The octets a component of this text may take, beyond its stamp and book name: its fixed lines,
// and the text twice (SUMMARY, X-KALMOTE-TEXT) at the most each byte becomes, folded.
std::size_t ComponentRoom(std::string_view text) {
  const std::size_t value = kMaxOctetsPerCodePageByte * text.size() + 64;
  return 512 + 2 * (value + FoldRoom(value)) + kPutSlack;
}

// Whether the import, reading SUMMARY and the start time, writes the text as it stands. A
// calendar reader drops the blanks a value begins with, so an indented text needs its own mark.
bool SummaryGivesTextBack(std::string_view text, const LeadingTime& time) {
  if (text.starts_with(' ')) return false;
  if (!time.found) return true;
  char canonical[8];
  std::size_t length = 0;
  const int hour = time.minutes / 60;
  if (hour >= 10) canonical[length++] = static_cast<char>('0' + hour / 10);
  canonical[length++] = static_cast<char>('0' + hour % 10);
  canonical[length++] = ':';
  canonical[length++] = static_cast<char>('0' + time.minutes % 60 / 10);
  canonical[length++] = static_cast<char>('0' + time.minutes % 10);
  const std::string_view summary = text.substr(time.restAt);
  if (!summary.empty()) canonical[length++] = ' ';
  const std::string_view lead(canonical, length);
  return text.size() == lead.size() + summary.size() && text.starts_with(lead);
}

std::size_t LeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? text.size() : first;
}

} // namespace

std::uint32_t EntryTextHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

int PlaceEntries(int book, int day, std::string_view record, std::array<PlacedEntry, 10>& entries) {
  std::array<std::string_view, store::kMaxEntries> slots;
  const int count = store::DecodeEntries(record, slots);
  for (int i = 0; i < count; ++i) {
    std::string_view slot = slots[static_cast<std::size_t>(i)];
    PlacedEntry& entry = entries[static_cast<std::size_t>(i)];
    entry.book = book;
    entry.day = day;
    entry.highlighted = slot.starts_with('*');
    if (entry.highlighted) slot.remove_prefix(1);
    entry.text = TrimRight(slot);
    entry.occurrence = 1;
    for (int j = 0; j < i; ++j)
      if (entries[static_cast<std::size_t>(j)].text == entry.text) ++entry.occurrence;
  }
  return count;
}

void AppendEntryUid(std::string& out, const Year& year, const PlacedEntry& entry) {
  const std::string_view book = BookName(entry.book);
  const std::size_t at = out.size();
  char date[16];
  const std::size_t dateSize =
      entry.day == 1 ? 0 : static_cast<std::size_t>(PutDate(date, year, entry.day) - date);
  out.resize(at + 64 + book.size());
  out.resize(static_cast<std::size_t>(
      PutUid(out.data() + at, year, entry, std::string_view(date, dateSize), book) - out.data()));
}

void AppendEntryComponent(std::string& out, const Year& year, const PlacedEntry& entry,
                          JournalForm journals, std::string_view stamp) {
  const bool generalList = entry.day == 1;
  const bool event = !generalList && (entry.book == 1 || journals == JournalForm::Events);
  const std::string_view kind = event ? "VEVENT\r\n" : "VJOURNAL\r\n";
  const std::string_view book = BookName(entry.book);
  const LeadingTime time =
      entry.book == 1 && !generalList ? FindLeadingTime(entry.text) : LeadingTime{};
  char dateText[16];
  const std::string_view date(
      dateText,
      generalList ? 0 : static_cast<std::size_t>(PutDate(dateText, year, entry.day) - dateText));
  const std::size_t start = out.size();
  out.resize(start + ComponentRoom(entry.text) + stamp.size() + 3 * book.size());
  char* at = Put(out.data() + start, "BEGIN:");
  at = Put(at, kind);
  at = PutUid(Put(at, "UID:"), year, entry, date, book);
  at = Put(at, "\r\nDTSTAMP:");
  at = Put(at, stamp);
  at = Put(at, "\r\n");
  if (time.found) {
    at = PutTime(Put(Put(at, "DTSTART:"), date), time.minutes);
    const int minutes = std::min(kTimedEventMinutes, 24 * 60 - time.minutes);
    at = Put(at, "\r\nDURATION:PT");
    at = minutes == 60 ? Put(at, "1H") : Put(PutNumber(at, minutes, 1), "M");
    at = Put(at, "\r\n");
  } else if (!generalList) {
    at = Put(Put(Put(at, "DTSTART;VALUE=DATE:"), date), "\r\n");
    if (event) at = Put(PutDate(Put(at, "DTEND;VALUE=DATE:"), year, entry.day + 1), "\r\n");
  }
  // An empty value is legal, but some readers take it for a broken line: none is written.
  if (const std::string_view summary = entry.text.substr(time.found ? time.restAt : 0);
      !summary.empty()) {
    char* const line = at;
    at = Put(FoldLine(line, PutCodePageText(Put(at, "SUMMARY:"), summary)), "\r\n");
  }
  at = Put(Put(at, "CATEGORIES:"), book);
  if (entry.highlighted) {
    *at++ = ',';
    at = Put(at, kHighlightCategory);
  }
  at = Put(at, "\r\n");
  at = Put(at, kBookProperty);
  *at++ = ':';
  at = Put(Put(at, book), "\r\n");
  if (!SummaryGivesTextBack(entry.text, time)) {
    char* const line = at;
    at = Put(at, kTextProperty);
    if (const std::size_t blanks = LeadingBlanks(entry.text); blanks > 0) {
      *at++ = ';';
      at = Put(at, kLeadingBlanksParameter);
      *at++ = '=';
      at = PutNumber(at, static_cast<int>(blanks), 1);
    }
    *at++ = ':';
    at = Put(FoldLine(line, PutCodePageText(at, entry.text)), "\r\n");
  }
  if (generalList) {
    at = Put(at, kGeneralListProperty);
    *at++ = ':';
    at = Put(PutNumber(at, year.year, 4), "\r\n");
  }
  at = Put(Put(at, "END:"), kind);
  out.resize(static_cast<std::size_t>(at - out.data()));
}

} // namespace cli
