// The two term tests: one line of a page, or the lines of a whole day page.
#include <array>
#include <cstring>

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

// Whether text holds term: the first byte found by memchr, the rest compared in place. Lines are
// short and terms shorter, so this beats the general searches, which prepare for long texts.
bool Contains(std::string_view text, std::string_view term) {
  if (term.empty()) return true;
  if (term.size() > text.size()) return false;
  const char first = term.front();
  const char* at = text.data();
  const char* const last = text.data() + (text.size() - term.size());
  while (at <= last) {
    at = static_cast<const char*>(std::memchr(at, first, static_cast<std::size_t>(last - at) + 1));
    if (at == nullptr) return false;
    std::size_t i = 1;
    while (i < term.size() && at[i] == term[i])
      ++i;
    if (i == term.size()) return true;
    ++at;
  }
  return false;
}

} // namespace

bool LineTermTest(std::string_view term) { return Contains(query.CurrentSearchLine, term); }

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
