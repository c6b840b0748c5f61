#include "cli/day_output.h"

#include <array>
#include <cstdio>

#include "cli/json_text.h"
#include "cli/text_codec.h"
#include "store/record_layout.h"

namespace cli {
namespace {

std::string_view TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

} // namespace

DayView DecodeDay(int book, int day, std::string_view record) {
  DayView view;
  view.book = book;
  view.day = day;
  std::string header;
  int count = 0;
  std::array<std::string, 13> entries;
  store::DecodeRecord(record, header, count, entries);
  view.header = std::string(TrimRight(header));
  for (int i = 1; i <= count; ++i)
    view.entries.push_back(entries[static_cast<std::size_t>(i)]);
  return view;
}

bool IsHighlighted(std::string_view entry) { return entry.starts_with('*'); }

std::string VisibleEntry(std::string_view entry) {
  if (IsHighlighted(entry)) entry.remove_prefix(1);
  return Utf8OfCodePage(TrimRight(entry));
}

std::string EntryLine(int number, std::string_view entry) {
  char lead[16];
  std::snprintf(lead, sizeof lead, "%3d %c ", number, IsHighlighted(entry) ? '*' : ' ');
  return lead + VisibleEntry(entry);
}

std::string DayText(const DayView& day) {
  std::string text = Utf8OfCodePage(day.header) + "\n";
  for (std::size_t i = 0; i < day.entries.size(); ++i)
    text += EntryLine(static_cast<int>(i) + 1, day.entries[i]) + "\n";
  return text;
}

std::string DayJson(const Year& year, const DayView& day) {
  std::string json = "{\"date\": " + JsonString(IsoDate(year, day.day)) +
                     ", \"book\": " + JsonString(BookName(day.book)) +
                     ", \"general_list\": " + (IsGeneralList(day.day) ? "true" : "false") +
                     ", \"header\": " + JsonString(Utf8OfCodePage(day.header)) + ", \"entries\": [";
  for (std::size_t i = 0; i < day.entries.size(); ++i) {
    if (i > 0) json += ", ";
    json += "{\"number\": " + std::to_string(i + 1) +
            ", \"text\": " + JsonString(VisibleEntry(day.entries[i])) +
            ", \"highlighted\": " + (IsHighlighted(day.entries[i]) ? "true" : "false") + "}";
  }
  return json + "]}";
}

} // namespace cli
