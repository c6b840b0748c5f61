/*
 * Turns a 580-byte day record into a DayView of views over that record and renders it as text
 * lines or as a JSON object. Text output converts the code page bytes to UTF-8; the JSON writer
 * puts its fields straight into a caller's buffer, which needs kDayJsonRoom bytes.
 */
#include "cli/day_output.h"

#include <array>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/eight_bytes.h"
#include "cli/json_text.h"
#include "cli/put_text.h"
#include "cli/text_codec.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// The book's name as a JSON string, made once.
std::string_view JsonBookName(int book) {
  // Built on the first call; a book outside 1 to 3 gets row 0, BookName(0).
  static const std::array<std::string, 4> names = {JsonString(BookName(0)), JsonString(BookName(1)),
                                                   JsonString(BookName(2)),
                                                   JsonString(BookName(3))};
  return names[static_cast<std::size_t>(book >= 1 && book <= 3 ? book : 0)];
}

} // namespace

DayView DecodeDay(int book, int day, std::string_view record) {
  DayView view;
  view.book = book;
  view.day = day;
  view.header = WithoutTrailingBlanks(record.substr(0, store::kHeaderWidth));
  view.count = store::DecodeEntries(record, view.slots);
  return view;
}

bool IsHighlighted(std::string_view entry) { return entry.starts_with('*'); }

std::string VisibleEntry(std::string_view entry) {
  if (IsHighlighted(entry)) entry.remove_prefix(1);
  return Utf8OfCodePage(WithoutTrailingBlanks(entry));
}

std::string EntryLine(int number, std::string_view entry) {
  char lead[16];
  // Number 3 of a highlighted entry gives "  3 * "; the 16-byte lead holds any int.
  std::snprintf(lead, sizeof lead, "%3d %c ", number, IsHighlighted(entry) ? '*' : ' ');
  return lead + VisibleEntry(entry);
}

// The header as a line of text: the screen's padding between its words is one blank.
std::string HeaderLine(std::string_view header) {
  std::string line;
  for (char c : header) {
    // A blank is kept only after a non-blank, so leading blanks vanish and each run becomes one: "
    // Mon   5 Jan " gives "Mon 5 Jan ", whose last blank is trimmed below.
    if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
  }
  return Utf8OfCodePage(WithoutTrailingBlanks(line));
}

std::string DayText(const DayView& day) {
  std::string text = HeaderLine(day.header) + "\n";
  for (std::size_t i = 0; i < day.entries().size(); ++i)
    text += EntryLine(static_cast<int>(i) + 1, day.entries()[i]) + "\n";
  return text;
}

char* PutDayJson(char* at, const Year& year, const DayView& day) {
  at = PutIsoDate(Put(at, "{\"date\": \""), year, day.day);
  at = Put(Put(at, "\", \"book\": "), JsonBookName(day.book));
  at = Put(at, ", \"general_list\": ");
  at = IsGeneralList(day.day) ? Put(at, "true") : Put(at, "false");
  at = PutJsonStringOfCodePage(Put(at, ", \"header\": "), day.header);
  at = Put(at, ", \"entries\": [");
  const auto entries = day.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    // Entries are numbered from 1 in page order; the highlight mark is dropped from the text and
    // given as the highlighted field instead.
    at = i > 0 ? Put(at, ", {\"number\": ") : Put(at, "{\"number\": ");
    at = Put(PutNumber(at, static_cast<int>(i + 1), 1), ", \"text\": ");
    at = PutJsonStringOfCodePage(
        at, WithoutTrailingBlanks(IsHighlighted(entry) ? entry.substr(1) : entry));
    at = IsHighlighted(entry) ? Put(at, ", \"highlighted\": true}")
                              : Put(at, ", \"highlighted\": false}");
  }
  return Put(at, "]}");
}

std::string DayJson(const Year& year, const DayView& day) {
  // Written into a buffer of the full room, then cut to the end PutDayJson returns.
  std::string json(kDayJsonRoom, '\0');
  json.resize(static_cast<std::size_t>(PutDayJson(json.data(), year, day) - json.data()));
  return json;
}

} // namespace cli
