/*
 * Holds the layout arithmetic of the year files. A day record is an 80-character header, then two
 * 250-character blocks of five 50-character slots. A block whose first slot is EndMarker holds no
 * entries, and a BlankSlot ends the whole list. EncodeRecord escapes an entry that fits to
 * EndMarker as EscapedMarker. LocateDay and DayOfYearOf split each book's year into an odd file
 * for the first FirstHalfDays days and an even file for the rest.
 */
#include "store/record_layout.h"

#include <algorithm>

namespace store {

const std::string BlankSlot(kSlotWidth, ' ');
const std::string EndMarker = FitWidth("-1", kSlotWidth);
const std::string EscapedMarker = FitWidth(":-1", kSlotWidth);

namespace {

constexpr const char* kFileNames[6] = {"calendy.dat",  "calendz.dat", "journaly.dat",
                                       "journalz.dat", "newsy.dat",   "newsz.dat"};

std::string_view SlotOf(std::string_view record, int slot) { // slot 1..10
  // Slot 1 starts at 80, slot 6 at 330 (the second block), and slot 10 at 530, ending at 580.
  const std::size_t offset = kHeaderWidth + static_cast<std::size_t>(kSlotWidth) * (slot - 1);
  if (offset >= record.size()) return {};
  return record.substr(offset, kSlotWidth);
}

// Whether a slot's text is that of a marker slot (BlankSlot, EndMarker): most entries differ
// from it in their first byte, which is looked at before the whole slot is compared.
inline bool IsMarker(std::string_view text, std::string_view marker) {
  return !text.empty() && text.front() == marker.front() && text == marker;
}

} // namespace

std::string FitWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

int LeapFlag(int year) {
  // For example, 2000 gives 1 (divisible by 400), 2100 gives 0, and 2024 gives 1.
  if (year <= 1900) return 0;
  return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

int FirstHalfDays(int leap) { return 181 + leap; }

const char* DataFileName(int fileNumber) {
  if (fileNumber < 1 || fileNumber > 6) return "";
  return kFileNames[fileNumber - 1];
}

const char* IndexFileName(int book) {
  switch (book) {
  case 1:
    return "calindex.dat";
  case 2:
    return "jorindex.dat";
  case 3:
    return "newindex.dat";
  default:
    return "";
  }
}

int BookOfFileNumber(int fileNumber) { return (fileNumber + 1) / 2; }

int BookNumber(std::string_view fileKind) {
  if (fileKind == "appointments") return 1;
  if (fileKind == "journal") return 2;
  if (fileKind == "diary") return 3;
  return 0;
}

DayLocation LocateDay(int book, int dayOfYear, int leap) {
  const int firstHalf = FirstHalfDays(leap);
  DayLocation where;
  // Example: book 2, day 200 of a leap year. firstHalf is 182, so the day is file 4, record 18.
  if (dayOfYear <= firstHalf) {
    where.fileNumber = 2 * book - 1;
    where.record = dayOfYear;
  } else {
    where.fileNumber = 2 * book;
    where.record = dayOfYear - firstHalf;
  }
  return where;
}

int DayOfYearOf(int fileNumber, int record, int leap) {
  return fileNumber % 2 == 1 ? record : record + FirstHalfDays(leap);
}

int DecodeEntries(std::string_view record, std::array<std::string_view, kMaxEntries>& entries) {
  int count = 0;
  for (int block = 0; block < 2; ++block) {
    const int first = block * 5 + 1;
    // A first block that opens with EndMarker ends the reading, so the second block is not looked
    // at.
    if (IsMarker(SlotOf(record, first), EndMarker)) break;
    for (int slot = first; slot < first + 5; ++slot) {
      const std::string_view text = SlotOf(record, slot);
      if (IsMarker(text, BlankSlot)) return count;
      // An entry that reads as the end marker was written escaped.
      entries[static_cast<std::size_t>(count++)] = IsMarker(text, EndMarker) ? EscapedMarker : text;
    }
  }
  return count;
}

void DecodeRecord(std::string_view record, std::string& header, int& count,
                  std::array<std::string, 13>& entries) {
  // A short record reads as blanks, which end the list.
  const std::string padded =
      record.size() == kRecordSize ? std::string() : FitWidth(record, kRecordSize);
  const std::string_view whole = padded.empty() ? record : std::string_view(padded);
  header = std::string(whole.substr(0, kHeaderWidth));
  std::array<std::string_view, kMaxEntries> views;
  count = DecodeEntries(whole, views);
  for (int i = 1; i <= count; ++i)
    entries[static_cast<std::size_t>(i)] = std::string(views[static_cast<std::size_t>(i - 1)]);
}

std::string EncodeRecord(std::string_view header, int count,
                         const std::array<std::string, 13>& entries) {
  count = std::clamp(count, 0, kMaxEntries);
  std::string record = FitWidth(header, kHeaderWidth);
  record.reserve(kRecordSize);
  for (int block = 0; block < 2; ++block) {
    std::string text;
    for (int i = block * 5 + 1; i <= std::min(count, block * 5 + 5); ++i) {
      std::string slot = FitWidth(entries[i], kSlotWidth);
      text += slot == EndMarker ? EscapedMarker : slot;
    }
    // An empty block is stored as EndMarker padded to 250, which reads as no entries. A
    // part-filled block's blank tail is the BlankSlot that ends the list.
    if (text.empty()) text = EndMarker;
    record += FitWidth(text, kBlockWidth);
  }
  return record;
}

} // namespace store
