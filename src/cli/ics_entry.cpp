#include "cli/ics_entry.h"

#include <algorithm>
#include <cstring>

#include "cli/arguments.h"
#include "cli/eight_bytes.h"
#include "cli/entry_time.h"
#include "cli/ics_text.h"
#include "cli/put_text.h"
#include "store/record_layout.h"

namespace cli {
namespace {

constexpr std::string_view kUidDomain = "@kalmote";

// "MMDD" of every day of a common (leap 0) or leap (1) year, made once: a page's dates are
// asked for thousands of times.
const std::array<char, 4>& MonthDayDigits(int leap, int day) {
  static const auto kDigits = [] {
    std::array<std::array<std::array<char, 4>, 367>, 2> made{};
    for (int leap = 0; leap < 2; ++leap) {
      const Year year{"", 2000, leap};
      for (int day = 1; day <= year.LastDay(); ++day) {
        const MonthDay date = MonthDayOf(year, day);
        PutTwoDigits(PutTwoDigits(made[leap][day].data(), date.month), date.day);
      }
    }
    return made;
  }();
  return kDigits[leap != 0 ? 1 : 0][static_cast<std::size_t>(day)];
}

// YYYYMMDD of a day of the year; the day after December 31 is January 1 of the next year.
char* PutDate(char* at, const Year& year, int day) {
  if (day > year.LastDay()) return Put(PutNumber(at, year.year + 1, 4), "0101");
  // Every year kal keeps has four digits: two pairs of them.
  at = year.year >= 1000 && year.year <= 9999
           ? PutTwoDigits(PutTwoDigits(at, year.year / 100), year.year % 100)
           : PutNumber(at, year.year, 4);
  const std::array<char, 4>& monthDay = MonthDayDigits(year.leap, day);
  std::memcpy(at, monthDay.data(), monthDay.size());
  return at + monthDay.size();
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
  char* end = PutTimeText(canonical, time.minutes);
  const std::string_view summary = text.substr(time.restAt);
  if (!summary.empty()) end = Put(end, ' ');
  const std::string_view lead(canonical, static_cast<std::size_t>(end - canonical));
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

// 1 for a byte that goes into a TEXT value as it is, 0 for others.
constexpr auto kPlainByte = [] {
  std::array<unsigned char, 256> plain{};
  for (std::size_t byte = 0; byte < 256; ++byte)
    plain[byte] = PlainInTextValue(static_cast<unsigned char>(byte)) ? 1 : 0;
  return plain;
}();

// What one pass over an entry's text finds: its FNV-1a hash, and whether every byte goes into a
// TEXT value as it is (then the component copies the text whole).
struct TextFacts {
  std::uint32_t hash = kFnvOffsetBasis;
  unsigned char plain = 1;

  void Take(unsigned char byte) {
    hash = (hash ^ byte) * kFnvPrime;
    plain &= kPlainByte[byte];
  }
  // Eight bytes in order: one step of the loop for eight of the text.
  void TakeEight(const unsigned char* at) {
    Take(at[0]);
    Take(at[1]);
    Take(at[2]);
    Take(at[3]);
    Take(at[4]);
    Take(at[5]);
    Take(at[6]);
    Take(at[7]);
  }
};

TextFacts FactsOf(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = at + text.size();
  TextFacts facts;
  for (; end - at >= 8; at += 8)
    facts.TakeEight(at);
  for (; at < end; ++at)
    facts.Take(*at);
  return facts;
}

// The text as a TEXT value: copied whole when plain.
char* PutTextValue(char* at, std::string_view text, bool plain) {
  return plain ? Put(at, text) : PutCodePageText(at, text);
}

// SUMMARY: the text, from after its time for a timed event. An empty value is legal, but some
// readers take it for a broken line: none is written.
char* PutSummaryLine(char* at, const PlacedEntry& entry, const LeadingTime& time) {
  const std::string_view summary = entry.text.substr(time.found ? time.restAt : 0);
  if (summary.empty()) return at;
  char* const line = at;
  at = PutTextValue(Put(at, "SUMMARY:"), summary, entry.plainText);
  return Put(FoldLine(line, at), "\r\n");
}

// X-KALMOTE-TEXT, where SUMMARY and the start do not give the text back.
char* PutTextLine(char* at, const PlacedEntry& entry, const LeadingTime& time) {
  if (SummaryGivesTextBack(entry.text, time)) return at;
  char* const line = at;
  at = Put(at, kTextProperty);
  if (const std::size_t blanks = LeadingBlanks(entry.text); blanks > 0) {
    at = Put(Put(Put(at, ';'), kLeadingBlanksParameter), '=');
    at = PutNumber(at, static_cast<int>(blanks), 1);
  }
  at = PutTextValue(Put(at, ':'), entry.text, entry.plainText);
  return Put(FoldLine(line, at), "\r\n");
}

} // namespace

// FNV-1a, byte by byte in order.
std::uint32_t EntryTextHash(std::string_view text) { return FactsOf(text).hash; }

PlacedEntry EntryOf(int book, int day, std::string_view text, int occurrence) {
  PlacedEntry entry;
  entry.book = book;
  entry.day = day;
  entry.highlighted = text.starts_with('*');
  entry.text = entry.highlighted ? text.substr(1) : text;
  const TextFacts facts = FactsOf(entry.text);
  entry.textHash = facts.hash;
  entry.plainText = facts.plain == 1;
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
  stampLine_.Assign({"\r\nDTSTAMP:", stamp, "\r\n"});
  const std::string_view bookLine[] = {"\r\n", kBookProperty, ":", bookName_, "\r\n"};
  bookLines_[0].Assign({"CATEGORIES:", bookName_});
  bookLines_[1].Assign({"CATEGORIES:", bookName_, ",", kHighlightCategory});
  for (auto& lines : bookLines_)
    for (std::string_view piece : bookLine)
      lines.Append({piece});
}

void ComponentWriter::StartPage(int day) {
  timesRead_ = book_ == 1 && day != 1;
  if (day == 1) {
    MakeGeneralListLines();
    return;
  }
  char dateText[16];
  char nextDateText[16];
  const std::string_view date(dateText, PutDate(dateText, year_, day));
  const std::string_view nextDate(nextDateText, PutDate(nextDateText, year_, day + 1));
  // From one dated page to the next only the dates change: they are written over the last ones.
  if (date.size() != datedLinesDateSize_ || nextDate.size() != datedLinesDateSize_) {
    MakeDatedLines(date, nextDate);
    return;
  }
  head_.Overwrite(dates_.head, date);
  timedStart_.Overwrite(dates_.timedStart, date);
  untimedDates_.Overwrite(dates_.untimedStart, date);
  if (dates_.untimedEnd != 0) untimedDates_.Overwrite(dates_.untimedEnd, nextDate);
}

void ComponentWriter::MakeGeneralListLines() {
  datedLinesDateSize_ = 0;
  char uidHead[64];
  head_.Assign(
      {"BEGIN:VJOURNAL\r\nUID:", std::string_view(uidHead, PutUidHead(uidHead, year_, book_, ""))});
  untimedDates_.Assign({kUidDomain, stampLine_.View()});
  char year[16];
  ending_.Assign({kGeneralListProperty, ":",
                  std::string_view(year, Put(PutNumber(year, year_.year, 4), "\r\n")),
                  "END:VJOURNAL\r\n"});
}

void ComponentWriter::MakeDatedLines(std::string_view date, std::string_view nextDate) {
  datedLinesDateSize_ = date.size();
  const bool event = book_ == 1 || journals_ == JournalForm::Events;
  const std::string_view kind = event ? "VEVENT\r\n" : "VJOURNAL\r\n";
  char uidHead[64];
  head_.Assign({"BEGIN:", kind, "UID:"});
  dates_.head = head_.size(); // the UID begins with the date
  head_.Append({std::string_view(uidHead, PutUidHead(uidHead, year_, book_, date))});
  timedStart_.Assign({kUidDomain, stampLine_.View(), "DTSTART:"});
  dates_.timedStart = timedStart_.size();
  timedStart_.Append({date, "T"});
  untimedDates_.Assign({kUidDomain, stampLine_.View(), "DTSTART;VALUE=DATE:"});
  dates_.untimedStart = untimedDates_.size();
  untimedDates_.Append({date, "\r\n"});
  dates_.untimedEnd = 0;
  if (event) {
    untimedDates_.Append({"DTEND;VALUE=DATE:"});
    dates_.untimedEnd = untimedDates_.size();
    untimedDates_.Append({nextDate, "\r\n"});
  }
  ending_.Assign({"END:", kind});
}

// The page's lines (each put whole, as many octets as they have room for), the rest of the
// fixed lines, and the text twice (SUMMARY, X-KALMOTE-TEXT) at the most each byte becomes, folded.
std::size_t ComponentWriter::Room(std::size_t textBytes) const {
  const std::size_t pageLines = sizeof head_ + sizeof untimedDates_ + sizeof timedStart_ +
                                sizeof bookLines_[0] + sizeof ending_;
  const std::size_t value = kMaxOctetsPerCodePageByte * textBytes + 64;
  return 256 + pageLines + 2 * (value + FoldRoom(value)) + kPutSlack;
}

char* ComponentWriter::PutComponent(char* at, const PlacedEntry& entry) const {
  const LeadingTime time = timesRead_ ? FindLeadingTime(entry.text) : LeadingTime{};
  at = PutUidHash(head_.PutAt(at), entry);
  if (time.found) {
    // HHMMSS, then an hour or up to midnight.
    at = PutTwoDigits(PutTwoDigits(timedStart_.PutAt(at), time.minutes / 60), time.minutes % 60);
    at = Put(at, "00\r\nDURATION:PT");
    const int minutes = std::min(kTimedEventMinutes, 24 * 60 - time.minutes);
    at = minutes == 60 ? Put(at, "1H\r\n") : Put(PutNumber(at, minutes, 1), "M\r\n");
  } else {
    at = untimedDates_.PutAt(at);
  }
  at = PutSummaryLine(at, entry, time);
  at = bookLines_[entry.highlighted ? 1 : 0].PutAt(at);
  return ending_.PutAt(PutTextLine(at, entry, time));
}

} // namespace cli
