// A day page as the command line shows it: as text for people and as JSON for scripts.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/json_text.h"
#include "cli/year_data.h"
#include "store/record_layout.h"

namespace cli {

// Views into the day's record, which must outlive it: nothing is copied.
struct DayView {
  int book = 1;
  int day = 1;             // day of the year
  std::string_view header; // code page bytes, trailing blanks removed
  std::array<std::string_view, store::kMaxEntries> slots{}; // 50-character slots as stored
  int count = 0;
  std::span<const std::string_view> entries() const {
    return {slots.data(), static_cast<std::size_t>(count)};
  }
};
// record: a whole 580-byte record.
DayView DecodeDay(int book, int day, std::string_view record);

// The General List page: record 1 of a book's first-half file, January 1.
inline bool IsGeneralList(int day) { return day == 1; }

bool IsHighlighted(std::string_view entry);
// What the screen shows of an entry, in UTF-8: without the highlight mark, trailing blanks
// removed.
std::string VisibleEntry(std::string_view entry);

// "  3 * Call the bank": the entry number, "*" for a highlighted entry, the visible text.
std::string EntryLine(int number, std::string_view entry);

// The header line and one EntryLine per entry, each ended by a line feed.
std::string DayText(const DayView& day);
// {"date": ..., "book": ..., "general_list": ..., "header": ..., "entries": [...]}
std::string DayJson(const Year& year, const DayView& day);
// The same, written at `at` (no string made per field); returns the end. Needs kDayJsonRoom.
char* PutDayJson(char* at, const Year& year, const DayView& day);
inline constexpr std::size_t kDayJsonRoom =
    256 + JsonStringRoom(store::kHeaderWidth) +
    store::kMaxEntries * (64 + JsonStringRoom(store::kSlotWidth));

} // namespace cli
