#include "cli/date_argument.h"

#include <cstdio>

#include "commands/navigation.h"
#include "console/text_routines.h"
#include "platform/clock.h"
#include "store/record_layout.h"

namespace cli {
namespace {

// "YYYY-MM-DD" with every digit in place.
bool IsIsoDate(const std::string& text, int& year, int& month, int& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return true;
}

bool ValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= MonthLengths(store::LeapFlag(year))[static_cast<std::size_t>(month - 1)];
}

std::string TodayText() {
  const platform::DateTime now = platform::Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

// Today as a day of the data year.
int Today(const Year& year) {
  const platform::DateTime now = platform::Now();
  if (now.year != year.year) {
    Fail("today (" + TodayText() + ") is outside the data year " + std::to_string(year.year));
  }
  return DayOfYearOf(year, now.month, now.day);
}

} // namespace

int ResolveDate(const std::string& text, const Year& year) {
  int y = 0, m = 0, d = 0;
  if (IsIsoDate(text, y, m, d)) {
    if (!ValidDate(y, m, d)) UsageError("no such date: " + text);
    if (y != year.year) {
      Fail(text + " is outside the data year " + std::to_string(year.year));
    }
    return DayOfYearOf(year, m, d);
  }

  std::string command = text;
  console::TrimLower(command);
  if (command.empty()) UsageError("the date is empty");
  if (command.starts_with("tod")) return Today(year);
  if (command.starts_with("lis")) command = "jan 1";
  const bool move = command[0] == '+' || command[0] == '-';
  const int from = move ? Today(year) : 0;
  const int day = commands::DayOfDateCommand(command, from, MonthLengths(year.leap));
  if (day > 0) return day;
  if (move) {
    Fail("\"" + Printable(text) + "\" from today leaves the data year " +
         std::to_string(year.year));
  }
  UsageError("not a date of " + std::to_string(year.year) + ": \"" + Printable(text) +
             "\" (give YYYY-MM-DD, \"jan 5\", \"today\", \"+3\" or \"list\")");
}

} // namespace cli
