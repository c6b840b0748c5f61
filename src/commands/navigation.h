#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace commands {

void ParseNavigation(); // reads and interprets one navigation command

// The day of the year (1..365 + leap) that a date command names: a month and a day ("jan 5",
// "january 05", "sept 5") or a move from currentDay ("+1", "-20"; only the first three digits
// count). 0 when it names no day of the year. The command is trimmed and lower-cased already.
std::int32_t DayOfDateCommand(std::string command, std::int32_t currentDay,
                              const std::array<int, 12>& monthLength);

// The distance of a move ("+1", "-20"): the number after the sign, of which only the first
// three digits count. False when there is none.
bool MoveDistance(const std::string& command, std::int32_t& distance);

} // namespace commands
