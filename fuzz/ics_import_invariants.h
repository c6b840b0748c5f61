// What must hold for an iCalendar file of any bytes as kal import reads it: a refusal is one
// line, and every entry read lies on a real day with a book and a text that fits a page once
// taken into the code page. Shared by the fuzz target and the unit test that replays its
// inputs.
#pragma once

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/ics_read.h"
#include "cli/text_codec.h"

namespace fuzzing {

// "" when every invariant holds, else what broke.
inline std::string IcsImportInvariantViolation(std::string_view input) {
  cli::CalendarReadOptions options;
  options.years = {2026, 2027};
  cli::CalendarRead read;
  try {
    read = cli::ReadCalendar(input, "fuzz.ics", options);
  } catch (const cli::Failure& failure) {
    if (failure.exitCode != 1)
      return "a refusal with exit code " + std::to_string(failure.exitCode);
    if (failure.message.find('\n') != std::string::npos) return "a refusal of several lines";
    if (!failure.message.starts_with("fuzz.ics")) return "a refusal that names no place";
    return "";
  }
  if (read.skipped < 0) return "skipped counted below zero";
  if (read.entries.size() > 2 * 366 * 10 * 16) return "more entries than the rules allow";
  for (const cli::ReadEntry& entry : read.entries) {
    if (entry.book < 1 || entry.book > 3) return "an entry without a book";
    if (entry.month < 1 || entry.month > 12 || entry.day < 1 || entry.day > 31) {
      return "an entry on no day";
    }
    if (entry.minutes < -1 || entry.minutes >= 24 * 60) return "a time of no day";
    int unmapped = 0;
    const std::string bytes = cli::CodePageOfImported(entry.text, entry.fromKal, unmapped);
    if (unmapped < 0 || unmapped > static_cast<int>(entry.text.size())) {
      return "unmapped characters miscounted";
    }
    if (!entry.fromKal) {
      for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "a control byte in another program's text";
      }
    }
  }
  return "";
}

} // namespace fuzzing
