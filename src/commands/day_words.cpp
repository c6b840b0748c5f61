#include "commands/day_words.h"

#include <array>

namespace commands {
namespace {

// 0 (Sunday) to 6 for a weekday's name or a beginning of it of three letters or more ("mon",
// "tues", "saturday"); -1 for any other word.
int WeekdayNamed(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
  if (word.size() < 3) return -1;
  for (int d = 0; d < 7; ++d)
    if (kNames[static_cast<std::size_t>(d)].starts_with(word)) return d;
  return -1;
}

} // namespace

std::optional<int> DaysFromToday(std::string_view word, int todayWeekday) {
  if (word == "tomorrow") return 1;
  if (word == "yesterday") return -1;
  if (const int weekday = WeekdayNamed(word); weekday >= 0)
    return (weekday - todayWeekday + 6) % 7 + 1;
  return std::nullopt;
}

bool IsDayWord(std::string_view word) { return DaysFromToday(word, 0).has_value(); }

} // namespace commands
