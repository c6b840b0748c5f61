// kal export [--book B] --format json|ics|txt [--journal-as journals|events] [--output FILE]:
// the year for other programs.
#include <algorithm>
#include <array>
#include <ctime>
#include <string>

#include "cli/day_output.h"
#include "cli/entry_match.h"
#include "cli/ics_entry.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/text_codec.h"
#include "cli/year_data.h"
#include "platform/file_times.h"
#include "search/text_dump.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// Room for the whole output at once: growing a string of a megabyte step by step costs more in
// fresh pages than the formatting itself.
std::size_t OutputEstimate(const std::vector<DayRecords>& records) {
  std::size_t bytes = 4096;
  for (const DayRecords& book : records)
    bytes += book.Bytes() * 2;
  return bytes;
}

// One object per day that has entries, each after ",\n"; the General List is one of them,
// marked as such.
std::string JsonDays(const Year& year, const std::vector<int>& books,
                     std::vector<DayRecords>& records) {
  std::string out;
  out.reserve(OutputEstimate(records));
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (int day = 1; day <= year.LastDay(); ++day) {
      const DayView view = DecodeDay(books[b], day, records[b].Of(day));
      if (view.entries.empty()) continue;
      out += ",\n";
      AppendDayJson(out, year, view);
    }
  }
  return out;
}

// The lines the search screen's text dump writes: date, book and the whole stored entry.
std::string TextExport(const Year& year, const std::vector<int>& books,
                       std::vector<DayRecords>& records) {
  SearchRule everyLine;
  PrepareSearch("all", SearchMode::Line, everyLine);
  std::string out;
  out.reserve(OutputEstimate(records));
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (int day = 1; day <= year.LastDay(); ++day) {
      const std::string_view record = records[b].Of(day);
      const MonthDay date = MonthDayOf(year, day);
      for (int slot : MatchingSlots(record, everyLine)) {
        const std::string_view entry = record.substr(
            static_cast<std::size_t>(store::kHeaderWidth + store::kSlotWidth * (slot - 1)),
            store::kSlotWidth);
        if (search::DumpSkipsSlot(entry)) continue;
        out += Utf8OfCodePage(
            search::DumpLineText(year.year, date.month, date.day, BookName(books[b]), entry));
        out += '\n';
      }
    }
  }
  return out;
}

// When the book's data last changed, as an iCalendar UTC time.
std::string Stamp(const Year& year, int book) {
  std::int64_t changed = -1;
  for (int half = 0; half < 2; ++half) {
    const std::string path = year.dataPath + store::DataFileName(2 * book - 1 + half);
    changed = std::max(changed, platform::ModifiedTime(path));
  }
  const std::time_t when = changed >= 0 ? static_cast<std::time_t>(changed) : std::time(nullptr);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Appends the components of a year (the calendar around them is the caller's): every entry as a
// component (ics_entry.h), the General Lists included, book by book.
void AppendIcsComponents(std::string& out, const Year& year, const std::vector<int>& books,
                         std::vector<DayRecords>& records, JournalForm journals) {
  out.reserve(out.size() + OutputEstimate(records) * 2);
  std::array<PlacedEntry, 10> entries;
  for (std::size_t b = 0; b < books.size(); ++b) {
    const int book = books[b];
    const std::string stamp = Stamp(year, book);
    for (int day = 1; day <= year.LastDay(); ++day) {
      const int count = PlaceEntries(book, day, records[b].Of(day), entries);
      for (int i = 0; i < count; ++i)
        AppendEntryComponent(out, year, entries[static_cast<std::size_t>(i)], journals, stamp);
    }
  }
}

} // namespace

int RunExport(const Arguments& arguments) {
  if (!arguments.words.empty()) UsageError("export takes no words, only options");
  if (arguments.Value("--format") == nullptr) UsageError("give --format json, ics or txt");
  const std::string format = Choice(arguments, "--format", {"json", "ics", "txt"}, "");
  const std::string* bookText = arguments.Value("--book");
  const std::vector<int> books = BooksOf(ParseBook(bookText ? *bookText : "all", true));
  const JournalForm journals =
      Choice(arguments, "--journal-as", {"journals", "events"}, "journals") == "events"
          ? JournalForm::Events
          : JournalForm::Journals;
  if (arguments.Value("--journal-as") != nullptr && format != "ics") {
    UsageError("--journal-as belongs to --format ics");
  }
  const std::string* output = arguments.Value("--output");
  if (output != nullptr && output->empty()) UsageError("--output needs a file name");

  const Year dataYear = OpenYear(arguments);
  const std::string* range = arguments.Value("--years");
  const std::vector<Year> years = range ? OpenYears(dataYear, *range) : std::vector<Year>{dataYear};
  for (const Year& year : years) {
    if (output != nullptr) RefuseOwnFile(*output, year);
  }
  // The calendar's components go straight into the one output, between its first and last
  // lines: a year of them is megabytes, not to be copied again.
  std::string text = format == "ics" ? "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                       "PRODID:-//Kalmote//kal 2.0//EN\r\nCALSCALE:GREGORIAN\r\n"
                                     : "";
  for (const Year& year : years) {
    std::vector<DayRecords> records;
    for (int book : books)
      records.emplace_back(year, book, 1, year.LastDay());
    if (format == "ics") {
      AppendIcsComponents(text, year, books, records, journals);
    } else {
      text += format == "json" ? JsonDays(year, books, records) : TextExport(year, books, records);
    }
  }
  if (format == "json") {
    // One year keeps the object it always had; several name them all, each day its own date.
    std::vector<int> numbers;
    for (const Year& year : years)
      numbers.push_back(year.year);
    text = JsonAnswerHead(numbers, range != nullptr, "days") +
           (text.empty() ? "]}\n" : text.substr(1) + "\n]}\n");
  } else if (format == "ics") {
    text += "END:VCALENDAR\r\n";
  }
  if (output != nullptr) {
    WriteOutputFile(*output, text);
  } else {
    WriteStandardOutput(text);
  }
  return 0;
}

} // namespace cli
