#include "cli/ics_entry.h"

#include <algorithm>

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

void AppendHex(std::string& out, std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char text[8];
  for (int i = 0; i < 8; ++i)
    text[i] = kDigits[(value >> (28 - 4 * i)) & 0xF];
  out.append(text, sizeof text);
}

void AppendNumber(std::string& out, int value, int digits) {
  char text[12];
  char* const end = text + sizeof text;
  char* at = end;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 || end - at < digits);
  out.append(at, static_cast<std::size_t>(end - at));
}

// YYYYMMDD of a day of the year; the day after December 31 is January 1 of the next year.
void AppendDate(std::string& out, const Year& year, int day) {
  if (day > year.LastDay()) {
    AppendNumber(out, year.year + 1, 4);
    out += "0101";
    return;
  }
  const MonthDay date = MonthDayOf(year, day);
  if (year.year < 1000 || year.year > 9999) {
    AppendNumber(out, year.year, 4);
    AppendNumber(out, date.month, 2);
    AppendNumber(out, date.day, 2);
    return;
  }
  // Every year kal keeps has four digits: the date in one piece.
  const char text[8] = {
      static_cast<char>('0' + year.year / 1000),    static_cast<char>('0' + year.year / 100 % 10),
      static_cast<char>('0' + year.year / 10 % 10), static_cast<char>('0' + year.year % 10),
      static_cast<char>('0' + date.month / 10),     static_cast<char>('0' + date.month % 10),
      static_cast<char>('0' + date.day / 10),       static_cast<char>('0' + date.day % 10)};
  out.append(text, sizeof text);
}

void AppendTime(std::string& out, int minutes) {
  out += 'T';
  AppendNumber(out, minutes / 60, 2);
  AppendNumber(out, minutes % 60, 2);
  out += "00";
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
  if (entry.day == 1) {
    AppendNumber(out, year.year, 4);
    out += "-general";
  } else {
    AppendDate(out, year, entry.day);
  }
  out += '-';
  out += BookName(entry.book);
  out += '-';
  AppendHex(out, EntryTextHash(entry.text));
  if (entry.occurrence > 1) {
    out += '-';
    AppendNumber(out, entry.occurrence, 1);
  }
  out += "@kalmote";
}

void AppendEntryComponent(std::string& out, const Year& year, const PlacedEntry& entry,
                          JournalForm journals, std::string_view stamp) {
  const bool generalList = entry.day == 1;
  const bool event = !generalList && (entry.book == 1 || journals == JournalForm::Events);
  const std::string_view kind = event ? "VEVENT" : "VJOURNAL";
  const LeadingTime time =
      entry.book == 1 && !generalList ? FindLeadingTime(entry.text) : LeadingTime{};
  out += "BEGIN:";
  out += kind;
  out += "\r\nUID:";
  AppendEntryUid(out, year, entry);
  out += "\r\nDTSTAMP:";
  out += stamp;
  out += "\r\n";
  if (time.found) {
    out += "DTSTART:";
    AppendDate(out, year, entry.day);
    AppendTime(out, time.minutes);
    const int minutes = std::min(kTimedEventMinutes, 24 * 60 - time.minutes);
    out += "\r\nDURATION:PT";
    if (minutes == 60) {
      out += "1H";
    } else {
      AppendNumber(out, minutes, 1);
      out += 'M';
    }
    out += "\r\n";
  } else if (!generalList) {
    out += "DTSTART;VALUE=DATE:";
    AppendDate(out, year, entry.day);
    out += "\r\n";
    if (event) {
      out += "DTEND;VALUE=DATE:";
      AppendDate(out, year, entry.day + 1);
      out += "\r\n";
    }
  }
  // An empty value is legal, but some readers take it for a broken line: none is written.
  if (const std::string_view summary = entry.text.substr(time.found ? time.restAt : 0);
      !summary.empty()) {
    IcsLine(out, "SUMMARY:").CodePageText(summary).End();
  }
  out += "CATEGORIES:";
  out += BookName(entry.book);
  if (entry.highlighted) {
    out += ',';
    out += kHighlightCategory;
  }
  out += "\r\n";
  out += kBookProperty;
  out += ':';
  out += BookName(entry.book);
  out += "\r\n";
  if (!SummaryGivesTextBack(entry.text, time)) {
    IcsLine line(out, kTextProperty);
    if (const std::size_t blanks = LeadingBlanks(entry.text); blanks > 0) {
      line.Raw(";").Raw(kLeadingBlanksParameter).Raw("=").Number(static_cast<unsigned>(blanks));
    }
    line.Raw(":").CodePageText(entry.text).End();
  }
  if (generalList) {
    out += kGeneralListProperty;
    out += ':';
    AppendNumber(out, year.year, 4);
    out += "\r\n";
  }
  out += "END:";
  out += kind;
  out += "\r\n";
}

} // namespace cli
