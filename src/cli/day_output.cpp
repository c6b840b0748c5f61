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
  view.header = TrimRight(record.substr(0, store::kHeaderWidth));
  view.count = store::DecodeEntries(record, view.slots);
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

// The header as a line of text: the screen's padding between its words is one blank.
std::string HeaderLine(std::string_view header) {
  std::string line;
  for (char c : header) {
    if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
  }
  return Utf8OfCodePage(TrimRight(line));
}

std::string DayText(const DayView& day) {
  std::string text = HeaderLine(day.header) + "\n";
  for (std::size_t i = 0; i < day.entries().size(); ++i)
    text += EntryLine(static_cast<int>(i) + 1, day.entries()[i]) + "\n";
  return text;
}

void AppendDayJson(std::string& out, const Year& year, const DayView& day) {
  out += "{\"date\": \"";
  AppendIsoDate(out, year, day.day);
  out += "\", \"book\": ";
  AppendJsonString(out, BookName(day.book));
  out += ", \"general_list\": ";
  out += IsGeneralList(day.day) ? "true" : "false";
  out += ", \"header\": ";
  AppendJsonStringOfCodePage(out, day.header);
  out += ", \"entries\": [";
  const auto entries = day.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    out += i > 0 ? ", {\"number\": " : "{\"number\": ";
    if (i + 1 >= 10) out += static_cast<char>('0' + (i + 1) / 10);
    out += static_cast<char>('0' + (i + 1) % 10);
    out += ", \"text\": ";
    AppendJsonStringOfCodePage(out, TrimRight(IsHighlighted(entry) ? entry.substr(1) : entry));
    out += ", \"highlighted\": ";
    out += IsHighlighted(entry) ? "true}" : "false}";
  }
  out += "]}";
}

std::string DayJson(const Year& year, const DayView& day) {
  std::string json;
  AppendDayJson(json, year, day);
  return json;
}

} // namespace cli
