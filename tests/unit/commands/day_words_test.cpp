// The words that name a day from today, shared by the full screen and the command line.
#include "commands/day_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(DayWords, DaysFromTodayForEachWord) {
  // Weekdays count from Sunday as 0, so Wednesday is 3 and Saturday 6. A weekday name gives the
  // next such day after today, never today itself: "wed" on Wednesday gives 7, and "tue" on
  // Wednesday wraps to 2 - 3 + 7 = 6.
  constexpr int kSunday = 0, kWednesday = 3, kSaturday = 6;
  const struct {
    const char* word;
    int todayWeekday;
    std::optional<int> days; // none: no day word
  } cases[] = {
      {"tomorrow", kWednesday, 1},
      {"yesterday", kWednesday, -1},
      {"thu", kWednesday, 1},
      {"wed", kWednesday, 7},
      {"tue", kWednesday, 6},
      {"sun", kSaturday, 1},
      {"sat", kSunday, 6},
      {"mon", kSunday, 1},
      {"tues", kSunday, 2},
      {"thursday", kSunday, 4},
      {"saturday", kSaturday, 7},
      {"fri", kSaturday, 6},
      {"su", kSunday, std::nullopt},
      {"today", kSunday, std::nullopt},
      {"tom", kSunday, std::nullopt},
      {"mondays", kSunday, std::nullopt},
      {"jan 5", kSunday, std::nullopt},
      {"", kSunday, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " on weekday " + std::to_string(c.todayWeekday));
    EXPECT_EQ(commands::DaysFromToday(c.word, c.todayWeekday), c.days);
    // IsDayWord must accept exactly the words that DaysFromToday gives a count for, so two-letter
    // names, "today", plurals and dates are refused by both.
    EXPECT_EQ(commands::IsDayWord(c.word), c.days.has_value());
  }
}
