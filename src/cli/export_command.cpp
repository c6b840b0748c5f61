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
#include "cli/put_text.h"
#include "cli/subcommands.h"
#include "cli/text_codec.h"
#include "cli/year_data.h"
#include "platform/file_times.h"
#include "search/text_dump.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// One object per day that has entries, appended to the output: the first after "\n", the others
// after ",\n" (first: whether none has been appended yet).
void AppendJsonDays(PieceOutput& output, const Year& year, const std::vector<int>& books,
                    std::vector<DayRecords>& records, bool& first) {
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (int day = 1; day <= year.LastDay(); ++day) {
      const DayView view = DecodeDay(books[b], day, records[b].Of(day));
      if (view.entries().empty()) continue;
      char* at = output.Room(2 + kDayJsonRoom);
      at = first ? Put(at, '\n') : Put(at, ",\n");
      first = false;
      output.Commit(PutDayJson(at, year, view));
      output.PieceMade();
    }
    records[b].Release();
  }
}

// The lines the search screen's text dump writes: date, book and the whole stored entry.
void AppendTextLines(PieceOutput& output, const Year& year, const std::vector<int>& books,
                     std::vector<DayRecords>& records) {
  SearchRule everyLine;
  PrepareSearch("all", SearchMode::Line, everyLine);
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (int day = 1; day <= year.LastDay(); ++day) {
      const std::string_view record = records[b].Of(day);
      const MonthDay date = MonthDayOf(year, day);
      for (int slot : MatchingSlots(record, everyLine)) {
        const std::string_view entry = record.substr(
            static_cast<std::size_t>(store::kHeaderWidth + store::kSlotWidth * (slot - 1)),
            store::kSlotWidth);
        if (search::DumpSkipsSlot(entry)) continue;
        output.Append(Utf8OfCodePage(
            search::DumpLineText(year.year, date.month, date.day, BookName(books[b]), entry)));
        output.Append("\n");
      }
      output.PieceMade();
    }
    records[b].Release();
  }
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
void AppendIcsComponents(PieceOutput& output, const Year& year, const std::vector<int>& books,
                         std::vector<DayRecords>& records, JournalForm journals) {
  std::array<PlacedEntry, 10> entries;
  for (std::size_t b = 0; b < books.size(); ++b) {
    ComponentWriter writer(year, books[b], journals, Stamp(year, books[b]));
    for (int day = 1; day <= year.LastDay(); ++day) {
      const int count = PlaceEntries(books[b], day, records[b].Of(day), entries);
      if (count == 0) continue;
      writer.StartPage(day);
      char* at = output.Room(static_cast<std::size_t>(count) * writer.Room(store::kSlotWidth));
      for (int i = 0; i < count; ++i)
        at = writer.PutComponent(at, entries[static_cast<std::size_t>(i)]);
      output.Commit(at);
      output.PieceMade();
    }
    records[b].Release();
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
  const std::string* outputPath = arguments.Value("--output");
  if (outputPath != nullptr && outputPath->empty()) UsageError("--output needs a file name");

  const Year dataYear = OpenYear(arguments);
  const std::string* range = arguments.Value("--years");
  const std::vector<Year> years = range ? OpenYears(dataYear, *range) : std::vector<Year>{dataYear};
  for (const Year& year : years) {
    if (outputPath != nullptr) RefuseOwnFile(*outputPath, year);
  }
  std::size_t wholeBytes = 4096;
  for (const Year& year : years)
    wholeBytes += books.size() * static_cast<std::size_t>(year.LastDay()) * store::kRecordSize *
                  (format == "ics" ? 4 : 2);
  PieceOutput output(outputPath, wholeBytes);
  if (format == "ics") {
    output.Append("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kalmote//kal 2.0//EN\r\n"
                  "CALSCALE:GREGORIAN\r\n");
  } else if (format == "json") {
    // One year keeps the object it always had; several name them all, each day its own date.
    std::vector<int> numbers;
    for (const Year& year : years)
      numbers.push_back(year.year);
    output.Append(JsonAnswerHead(numbers, range != nullptr, "days"));
  }
  // Every book of every year opened first: one that cannot be read is said before any output.
  std::vector<std::vector<DayRecords>> recordsOfYears(years.size());
  for (std::size_t y = 0; y < years.size(); ++y)
    for (int book : books)
      recordsOfYears[y].emplace_back(years[y], book, 1, years[y].LastDay());
  bool firstDay = true;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const Year& year = years[y];
    std::vector<DayRecords>& records = recordsOfYears[y];
    if (format == "ics") {
      AppendIcsComponents(output, year, books, records, journals);
    } else if (format == "json") {
      AppendJsonDays(output, year, books, records, firstDay);
    } else {
      AppendTextLines(output, year, books, records);
    }
  }
  if (format == "json") {
    output.Append(firstDay ? "]}\n" : "\n]}\n");
  } else if (format == "ics") {
    output.Append("END:VCALENDAR\r\n");
  }
  output.Finish();
  return 0;
}

} // namespace cli
