// kal search QUERY [--book B] [--from MONTH] [--mode plain|line|fuzzy] [--format text|json]
#include <cstdio>
#include <string>
#include <vector>

#include "cli/day_output.h"
#include "cli/entry_match.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/text_codec.h"
#include "cli/year_data.h"
#include "console/text_routines.h"
#include "state/navigation_state.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// The first day of the start month: a month name (its first three letters count) or 1 to 12.
int StartDay(const Arguments& arguments, const Year& year) {
  // Without --from, the search starts on day 1.
  const std::string* value = arguments.Value("--from");
  if (value == nullptr) return 1;
  const std::string wanted = console::LowerCopy(*value);
  for (int m = 1; m <= 12; ++m) {
    // A word of three letters or more matches on its first three letters, compared after
    // lower-casing the input, so "march" and "Mar" both pick month 3. A number must equal
    // to_string(m) exactly, so "3" matches but "03" does not.
    const bool named = wanted.size() >= 3 && wanted.substr(0, 3) == commands::ShortMonthName[m - 1];
    if (named || wanted == std::to_string(m)) return DayOfYearOf(year, m, 1);
  }
  UsageError("--from must be a month (jan to dec, or 1 to 12), not \"" + Printable(*value) + "\"");
}

SearchMode ModeOption(const Arguments& arguments) {
  // The mode defaults to "line".
  const std::string mode = Choice(arguments, "--mode", {"plain", "line", "fuzzy"}, "line");
  return mode == "plain"   ? SearchMode::Plain
         : mode == "fuzzy" ? SearchMode::Fuzzy
                           : SearchMode::Line;
}

std::string HitText(const Year& year, int book, int day, int slot, std::string_view entry) {
  // Pads the book name with blanks to 12 columns so the entries line up.
  return IsoDate(year, day) + "  " + BookName(book) +
         std::string(12 - std::string(BookName(book)).size(), ' ') + EntryLine(slot, entry) + "\n";
}

std::string HitJson(const Year& year, int book, int day, int slot, std::string_view entry) {
  return "{\"date\": " + JsonString(IsoDate(year, day)) +
         ", \"book\": " + JsonString(BookName(book)) + ", \"entry\": " + std::to_string(slot) +
         ", \"text\": " + JsonString(VisibleEntry(entry)) +
         ", \"highlighted\": " + (IsHighlighted(entry) ? "true" : "false") + "}";
}

} // namespace

int RunSearch(const Arguments& arguments) {
  std::string request;
  for (const std::string& word : arguments.words)
    request += (request.empty() ? "" : " ") + word;
  if (console::IsBlank(request)) UsageError("give a QUERY");
  // The entries are stored in the code page: the query is looked for in the same bytes.
  std::string query, why;
  if (!CodePageOfUtf8(request, query, why)) UsageError("the QUERY cannot be used: " + why);
  const bool json = Choice(arguments, "--format", {"text", "json"}, "text") == "json";
  const SearchMode mode = ModeOption(arguments);
  const std::string* bookText = arguments.Value("--book");
  // Searches "appointments" when --book is absent. The true argument and BooksOf allow the choice
  // to stand for several books.
  const int books = ParseBook(bookText ? *bookText : "appointments", true);
  SearchRule rule;
  if (!PrepareSearch(query, mode, rule)) {
    UsageError("request illogical or too complicated: \"" + Printable(request) +
               "\" (check the parentheses, an operator without a term on each side, \"not\" "
               "only at the start of a part, at most 24 terms and operators)");
  }

  const Year dataYear = OpenYear(arguments);
  const std::string* range = arguments.Value("--years");
  // With --years, every year of that range is searched; otherwise only the opened year is.
  const std::vector<Year> years = range ? OpenYears(dataYear, *range) : std::vector<Year>{dataYear};
  std::string out;
  int hits = 0;
  for (const Year& year : years) {
    const int first = StartDay(arguments, year);
    for (int book : BooksOf(books)) {
      DayRecords records(year, book, first, year.LastDay());
      for (int day = first; day <= year.LastDay(); ++day) {
        const std::string_view record = records.Of(day);
        for (int slot : MatchingSlots(record, rule)) {
          // Slots are numbered from 1: slot 3, for example, starts at kHeaderWidth + 2 *
          // kSlotWidth and is kSlotWidth bytes long.
          const std::string_view entry = record.substr(
              static_cast<std::size_t>(store::kHeaderWidth + store::kSlotWidth * (slot - 1)),
              store::kSlotWidth);
          if (json) {
            // Each hit is preceded by a newline, and every hit after the first also by a comma.
            // The list then closes with "\n]}", or with "]}" alone when it is empty.
            out += (hits == 0 ? "\n" : ",\n") + HitJson(year, book, day, slot, entry);
          } else {
            out += HitText(year, book, day, slot, entry);
          }
          ++hits;
        }
      }
    }
  }
  if (json) {
    // The same object as export's: the year searched (or the years of --years) and the hits.
    std::vector<int> numbers;
    for (const Year& year : years)
      numbers.push_back(year.year);
    // The "years" array form is used only when --years was given, even if the range covers one
    // year.
    out = JsonAnswerHead(numbers, range != nullptr, "hits") + out + (hits == 0 ? "]}\n" : "\n]}\n");
  }
  WriteStandardOutput(out);
  // Exits with 1 when nothing matched, as grep does.
  return hits > 0 ? 0 : 1;
}

} // namespace cli
