// kal agenda [DATE] [--days N] [--book B] [--format text|json]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/date_argument.h"
#include "cli/day_output.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/year_data.h"
#include "store/record_layout.h"
#include "store/year_directory.h"

namespace cli {
namespace {

// This is the largest --days accepted: the day count of a leap year.
constexpr int kMostDays = 366;

// An absent --days means one day. Only one to three plain digits reach stoi, so signs, blanks and
// overflow stay 0 and are refused. "400" parses but exceeds 366 and is refused too.
int DaysOption(const Arguments& arguments) {
  const std::string* value = arguments.Value("--days");
  if (value == nullptr) return 1;
  int days = 0;
  const bool digits = !value->empty() && value->size() <= 3 &&
                      value->find_first_not_of("0123456789") == std::string::npos;
  if (digits) days = std::stoi(*value);
  if (days < 1 || days > kMostDays) {
    UsageError("--days must be a number from 1 to " + std::to_string(kMostDays) + ", not \"" +
               Printable(*value) + "\"");
  }
  return days;
}

} // namespace

int RunAgenda(const Arguments& arguments) {
  if (arguments.words.size() > 1) UsageError("give one DATE (quote a date such as \"jan 5\")");
  const bool json = Choice(arguments, "--format", {"text", "json"}, "text") == "json";
  const int days = DaysOption(arguments);
  const std::string* bookText = arguments.Value("--book");
  const int books = ParseBook(bookText ? *bookText : "appointments", true);

  const Year dataYear = OpenYear(arguments);
  const DatePlace start =
      ResolveDate(arguments.words.empty() ? "today" : arguments.words[0], dataYear);
  Year year = OpenYearOf(dataYear, start.year);
  std::string out;
  // Every year the days run into is listed here, for the JSON head.
  std::vector<int> yearsShown{year.year};
  bool firstDay = true;
  int first = start.day;
  int remaining = days;
  for (;;) {
    // The span is cut at the year's last day. Starting on day 360 of a common year with 10 days,
    // last is 365 and 4 days remain for the next year.
    const int last = std::min(first + remaining - 1, year.LastDay());
    std::vector<DayRecords> records;
    // There is one DayRecords per book over first..last, and records[b] lines up with
    // BooksOf(books)[b] below.
    for (int book : BooksOf(books))
      records.emplace_back(year, book, first, last);
    for (int day = first; day <= last; ++day) {
      for (std::size_t b = 0; b < records.size(); ++b) {
        const DayView view = DecodeDay(BooksOf(books)[b], day, records[b].Of(day));
        if (json) {
          // Each JSON day follows a newline, with a comma before all but the first, so the head
          // and the closing bracket added at the end make one array.
          out += (firstDay ? "\n" : ",\n") + DayJson(year, view);
        } else if (records.size() > 1 && view.entries().empty()) {
          continue; // every book asked for: an empty one says nothing
        } else {
          out += (firstDay ? "" : "\n") + DayText(view);
        }
        // This is reached only when something was written, so text output gets no blank line
        // before its first shown day.
        firstDay = false;
      }
    }
    remaining -= last - first + 1;
    if (remaining == 0) break;
    // On past December 31 into the next year's directory, where the years lie side by side.
    const Year next{"", year.year + 1, store::LeapFlag(year.year + 1)};
    const store::YearDirectory found = store::FindYearDirectory(year.dataPath, next.year);
    // An Unnamed next year ends the agenda silently. Any other state but Formatted is reported on
    // stderr, naming the days it leaves out.
    if (found.state == store::YearState::Unnamed) break;
    if (found.state != store::YearState::Formatted) {
      std::fprintf(stderr, "kal agenda: %s to %s not shown: %s\n", IsoDate(next, 1).c_str(),
                   IsoDate(next, std::min(remaining, next.LastDay())).c_str(),
                   Printable(store::YearProblemText(found)).c_str());
      break;
    }
    year = Year{found.path, next.year, next.leap};
    yearsShown.push_back(year.year);
    first = 1;
  }
  // The same object as export's: the year (or the years the days ran into) and the days.
  if (json) out = JsonAnswerHead(yearsShown, yearsShown.size() > 1, "days") + out + "\n]}\n";
  WriteStandardOutput(out);
  return 0;
}

} // namespace cli
