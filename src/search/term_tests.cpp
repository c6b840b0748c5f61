// The two term tests: one line of a page, or the lines of a whole day page.
#include <array>

#include "search/boolean_query.h"

namespace search {
namespace {

constexpr std::size_t kLineWidth = 50;
constexpr int kLinesPerBlock = 5;
constexpr int kLinesPerPage = 10;

// An entry slot that ends the list: all blanks, or the end marker "-1" and 48 blanks.
bool EndsEntryList(std::string_view line) {
  const std::size_t rest = line.starts_with("-1") ? 2 : 0;
  return line.find_first_not_of(' ', rest) == std::string_view::npos;
}

} // namespace

bool LineTermTest(std::string_view term) {
  return std::string_view(query.CurrentSearchLine).find(term) != std::string_view::npos;
}

bool DayTermTest(std::string_view term) {
  std::array<char, kLineWidth> line;
  for (int number = 0; number < kLinesPerPage; ++number) {
    const std::string& block = query.SearchPage[number / kLinesPerBlock];
    const std::size_t start = (number % kLinesPerBlock) * kLineWidth;
    // A short block reads as blank-filled, like every fixed-width field of a day record.
    for (std::size_t i = 0; i < kLineWidth; ++i) {
      const char c = start + i < block.size() ? block[start + i] : ' ';
      line[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    const std::string_view text(line.data(), line.size());
    if (EndsEntryList(text)) return false;
    if (text.find(term) != std::string_view::npos) return true;
  }
  return false;
}

} // namespace search
