#include "cli/ics_entry.h"

#include <algorithm>
#include <bit>

#include "cli/arguments.h"
#include "cli/eight_bytes.h"
#include "cli/entry_time.h"
#include "cli/ics_text.h"
#include "cli/put_text.h"
#include "store/record_layout.h"

namespace cli {
namespace {

constexpr std::string_view kUidDomain = "@kalmote";

// YYYYMMDD of a day of the year; the day after December 31 is January 1 of the next year.
char* PutDate(char* at, const Year& year, int day) {
  if (day > year.LastDay()) return Put(PutNumber(at, year.year + 1, 4), "0101");
  const MonthDay date = MonthDayOf(year, day);
  // Every year kal keeps has four digits: two pairs of them.
  at = year.year >= 1000 && year.year <= 9999
           ? PutTwoDigits(PutTwoDigits(at, year.year / 100), year.year % 100)
           : PutNumber(at, year.year, 4);
  return PutTwoDigits(PutTwoDigits(at, date.month), date.day);
}

// The page's date as the UID and the date lines give it: YYYYMMDD, and nothing for the General
// List, which has no date.
std::string_view PageDate(char (&text)[16], const Year& year, int day) {
  return {text, day == 1 ? 0 : static_cast<std::size_t>(PutDate(text, year, day) - text)};
}

// The UID up to the hash: "20260105-appointments-", "2026-general-appointments-". date: the
// page's PageDate.
char* PutUidHead(char* at, const Year& year, int book, std::string_view date) {
  at = date.empty() ? Put(PutNumber(at, year.year, 4), "-general") : Put(at, date);
  return Put(Put(Put(at, '-'), BookName(book)), '-');
}

// The hash and, for a repeated text, its occurrence: "9dddcf20", "9dddcf20-2".
char* PutUidHash(char* at, const PlacedEntry& entry) {
  at = PutHex(at, entry.textHash);
  if (entry.occurrence > 1) at = PutNumber(Put(at, '-'), entry.occurrence, 1);
  return at;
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

// Appends to out what write puts at a raw pointer, given room octets of room.
template <typename Writer> void AppendPut(std::string& out, std::size_t room, Writer write) {
  const std::size_t at = out.size();
  out.resize(at + room);
  out.resize(static_cast<std::size_t>(write(out.data() + at) - out.data()));
}

} // namespace

namespace {

constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::uint32_t HashByte(std::uint32_t hash, unsigned char byte) { return (hash ^ byte) * kFnvPrime; }

// The bytes of word, lowest (first in memory) first.
std::uint32_t HashEightBytes(std::uint32_t hash, std::uint64_t word) {
  hash = HashByte(hash, static_cast<unsigned char>(word));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 8));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 16));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 24));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 32));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 40));
  hash = HashByte(hash, static_cast<unsigned char>(word >> 48));
  return HashByte(hash, static_cast<unsigned char>(word >> 56));
}

} // namespace

// FNV-1a, byte by byte in order; eight bytes are loaded at a time.
std::uint32_t EntryTextHash(std::string_view text) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  std::uint32_t hash = kFnvOffsetBasis;
  std::size_t i = 0;
  for (; text.size() - i >= 8; i += 8)
    hash = HashEightBytes(hash, LoadEightBytes(text.data() + i));
  for (; i < text.size(); ++i)
    hash = HashByte(hash, static_cast<unsigned char>(text[i]));
  return hash;
}

PlacedEntry EntryOf(int book, int day, std::string_view text, int occurrence) {
  PlacedEntry entry;
  entry.book = book;
  entry.day = day;
  entry.highlighted = text.starts_with('*');
  entry.text = entry.highlighted ? text.substr(1) : text;
  entry.textHash = EntryTextHash(entry.text);
  entry.occurrence = occurrence;
  return entry;
}

int PlaceEntries(int book, int day, std::string_view record, std::array<PlacedEntry, 10>& entries) {
  std::array<std::string_view, store::kMaxEntries> slots;
  const int count = store::DecodeEntries(record, slots);
  for (int i = 0; i < count; ++i) {
    PlacedEntry& entry = entries[static_cast<std::size_t>(i)];
    entry = EntryOf(book, day, WithoutTrailingBlanks(slots[static_cast<std::size_t>(i)]), 1);
    // Texts are compared only where their hashes say they may be the same.
    for (int j = 0; j < i; ++j) {
      const PlacedEntry& before = entries[static_cast<std::size_t>(j)];
      if (before.textHash == entry.textHash && before.text == entry.text) ++entry.occurrence;
    }
  }
  return count;
}

void AppendEntryUid(std::string& out, const Year& year, const PlacedEntry& entry) {
  AppendPut(out, 64 + std::string_view(BookName(entry.book)).size(), [&](char* at) {
    char dateText[16];
    const std::string_view date = PageDate(dateText, year, entry.day);
    return Put(PutUidHash(PutUidHead(at, year, entry.book, date), entry), kUidDomain);
  });
}

void AppendEntryComponent(std::string& out, const Year& year, const PlacedEntry& entry,
                          JournalForm journals, std::string_view stamp) {
  ComponentWriter writer(year, entry.book, journals, stamp);
  writer.StartPage(entry.day);
  AppendPut(out, writer.Room(entry.text.size()),
            [&](char* at) { return writer.PutComponent(at, entry); });
}

ComponentWriter::ComponentWriter(const Year& year, int book, JournalForm journals,
                                 std::string_view stamp)
    : year_(year), book_(book), bookName_(BookName(book)), journals_(journals) {
  stampLine_ = "\r\nDTSTAMP:";
  stampLine_ += stamp;
  stampLine_ += "\r\n";
  for (int highlighted = 0; highlighted < 2; ++highlighted) {
    std::string& lines = bookLines_[static_cast<std::size_t>(highlighted)];
    lines = "CATEGORIES:";
    lines += bookName_;
    if (highlighted == 1) {
      lines += ',';
      lines += kHighlightCategory;
    }
    lines += "\r\n";
    lines += kBookProperty;
    lines += ':';
    lines += bookName_;
    lines += "\r\n";
  }
}

void ComponentWriter::StartPage(int day) {
  const bool generalList = day == 1;
  const bool event = !generalList && (book_ == 1 || journals_ == JournalForm::Events);
  const std::string_view kind = event ? "VEVENT\r\n" : "VJOURNAL\r\n";
  timesRead_ = book_ == 1 && !generalList;
  char dateText[16];
  const std::string_view date = PageDate(dateText, year_, day);
  head_ = "BEGIN:";
  head_ += kind;
  head_ += "UID:";
  AppendPut(head_, 32 + bookName_.size(),
            [&](char* at) { return PutUidHead(at, year_, book_, date); });
  untimedDates_ = kUidDomain;
  untimedDates_ += stampLine_;
  timedStart_ = untimedDates_;
  ending_.clear();
  if (generalList) {
    ending_ = kGeneralListProperty;
    ending_ += ':';
    AppendPut(ending_, 16, [&](char* at) { return Put(PutNumber(at, year_.year, 4), "\r\n"); });
  } else {
    timedStart_ += "DTSTART:";
    timedStart_ += date;
    timedStart_ += 'T';
    untimedDates_ += "DTSTART;VALUE=DATE:";
    untimedDates_ += date;
    untimedDates_ += "\r\n";
    if (event) {
      untimedDates_ += "DTEND;VALUE=DATE:";
      AppendPut(untimedDates_, 16,
                [&](char* at) { return Put(PutDate(at, year_, day + 1), "\r\n"); });
    }
  }
  ending_ += "END:";
  ending_ += kind;
}

// The fixed lines, and the text twice (SUMMARY, X-KALMOTE-TEXT) at the most each byte becomes,
// folded.
std::size_t ComponentWriter::Room(std::size_t textBytes) const {
  const std::size_t value = kMaxOctetsPerCodePageByte * textBytes + 64;
  return 256 + head_.size() + timedStart_.size() + untimedDates_.size() + bookLines_[1].size() +
         ending_.size() + 2 * (value + FoldRoom(value)) + kPutSlack;
}

char* ComponentWriter::PutComponent(char* at, const PlacedEntry& entry) const {
  const LeadingTime time = timesRead_ ? FindLeadingTime(entry.text) : LeadingTime{};
  at = PutUidHash(Put(at, head_), entry);
  if (time.found) {
    // HHMMSS, then an hour or up to midnight.
    at = PutTwoDigits(PutTwoDigits(Put(at, timedStart_), time.minutes / 60), time.minutes % 60);
    at = Put(at, "00\r\nDURATION:PT");
    const int minutes = std::min(kTimedEventMinutes, 24 * 60 - time.minutes);
    at = minutes == 60 ? Put(at, "1H\r\n") : Put(PutNumber(at, minutes, 1), "M\r\n");
  } else {
    at = Put(at, untimedDates_);
  }
  return Put(PutTextLines(at, entry, time), ending_);
}

// SUMMARY, CATEGORIES, X-KALMOTE-BOOK and, where SUMMARY does not give the text back,
// X-KALMOTE-TEXT.
char* ComponentWriter::PutTextLines(char* at, const PlacedEntry& entry,
                                    const LeadingTime& time) const {
  // An empty value is legal, but some readers take it for a broken line: none is written.
  if (const std::string_view summary = entry.text.substr(time.found ? time.restAt : 0);
      !summary.empty()) {
    char* const line = at;
    at = Put(FoldLine(line, PutCodePageText(Put(at, "SUMMARY:"), summary)), "\r\n");
  }
  at = Put(at, bookLines_[entry.highlighted ? 1 : 0]);
  if (!SummaryGivesTextBack(entry.text, time)) {
    char* const line = at;
    at = Put(at, kTextProperty);
    if (const std::size_t blanks = LeadingBlanks(entry.text); blanks > 0) {
      at = Put(Put(Put(at, ';'), kLeadingBlanksParameter), '=');
      at = PutNumber(at, static_cast<int>(blanks), 1);
    }
    at = Put(at, ':');
    at = Put(FoldLine(line, PutCodePageText(at, entry.text)), "\r\n");
  }
  return at;
}

} // namespace cli
