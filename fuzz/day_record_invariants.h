// What must hold for a day record of any bytes: it decodes into at most ten 50-character
// entries, and those encode into a record that decodes to the same page.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "store/record_layout.h"

namespace fuzzing {

inline std::string DayRecordInvariantViolation(std::string_view input) {
  std::string record(input.substr(0, store::kRecordSize));
  record.resize(store::kRecordSize, ' ');
  std::string header;
  int count = -1;
  std::array<std::string, 13> entries;
  store::DecodeRecord(record, header, count, entries);
  if (count < 0 || count > store::kMaxEntries) return "entry count";
  if (header.size() != static_cast<std::size_t>(store::kHeaderWidth)) return "header width";
  for (int i = 1; i <= count; ++i) {
    if (entries[static_cast<std::size_t>(i)].size() != store::kSlotWidth) return "entry width";
  }
  const std::string again = store::EncodeRecord(header, count, entries);
  if (again.size() != static_cast<std::size_t>(store::kRecordSize)) return "encoded size";
  std::string header2;
  int count2 = -1;
  std::array<std::string, 13> entries2;
  store::DecodeRecord(again, header2, count2, entries2);
  if (header2 != header || count2 != count) return "round trip: header or count";
  for (int i = 1; i <= count; ++i) {
    if (entries2[static_cast<std::size_t>(i)] != entries[static_cast<std::size_t>(i)])
      return "round trip: entry " + std::to_string(i);
  }
  if (store::EncodeRecord(header2, count2, entries2) != again) return "encoding not stable";
  return "";
}

} // namespace fuzzing
