// The words that name a day by its distance from today, besides "today": "tomorrow",
// "yesterday" and a weekday's name ("mon" ... "sun", or more of the name: "tues", "saturday"),
// which is the next such day after today ("fri" on a Friday is a week on). One rule for every
// place a date is typed: the full screen's date commands and the command line's DATE.
#pragma once

#include <optional>
#include <string_view>

namespace commands {

// The days from today to the day the word names (negative for a day before today), or none
// when it names no day. The word is trimmed and lower-cased already; todayWeekday is 0 for
// Sunday to 6 for Saturday.
std::optional<int> DaysFromToday(std::string_view word, int todayWeekday);

// The word is one of those day words, whichever day today is.
bool IsDayWord(std::string_view word);

} // namespace commands
