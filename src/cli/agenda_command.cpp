// kal agenda [DATE] [--days N] [--book B] [--format text|json]
#include <algorithm>
#include <string>

#include "cli/date_argument.h"
#include "cli/day_output.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/year_data.h"

namespace cli {
namespace {

constexpr int kMostDays = 366;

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

  const Year year = OpenYear(arguments);
  const int first = ResolveDate(arguments.words.empty() ? "today" : arguments.words[0], year);
  // The year's data ends on December 31; the next year lives in another directory.
  const int last = std::min(first + days - 1, year.LastDay());

  std::vector<DayRecords> records;
  for (int book : BooksOf(books))
    records.emplace_back(year, book, first, last);
  std::string out = json ? "[" : "";
  bool firstDay = true;
  for (int day = first; day <= last; ++day) {
    for (std::size_t b = 0; b < records.size(); ++b) {
      const DayView view = DecodeDay(BooksOf(books)[b], day, records[b].Of(day));
      if (json) {
        out += (firstDay ? "\n" : ",\n") + DayJson(year, view);
      } else {
        out += (firstDay ? "" : "\n") + DayText(view);
      }
      firstDay = false;
    }
  }
  if (json) out += "\n]\n";
  WriteStandardOutput(out);
  return 0;
}

} // namespace cli
