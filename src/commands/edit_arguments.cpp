// The numbers that follow an edit command: "del 3", "mov 2 5", "add clip".
#include "commands/day_prompt.h"
#include "commands/number_text.h"
#include "console/text_routines.h"

namespace commands {

namespace {

// An empty or unreadable number becomes 0, as does ParseSmallInteger giving no value.
int NumberOrZero(const std::string& text) {
  if (text.empty()) return 0;
  return ParseSmallInteger(text).value_or(0);
}

} // namespace

// Reads up to two words after the command from its first 50 characters: "mov 2 5" gives 2 and 5,
// and "del 3" gives 3 and 0. For add, first is 1 only when the next word starts with "clip", and 0
// otherwise.
void ParseEditArguments(const std::string& command, int& first, int& second) {
  const std::string work = command.substr(0, 50);
  std::string text1, text2;
  if (auto blank = work.find(' '); blank != std::string::npos) {
    text1 = work.substr(blank + 1);
    console::TrimLower(text1);
    if (auto blank2 = text1.find(' '); blank2 != std::string::npos) {
      text2 = text1.substr(blank2 + 1);
      console::TrimLower(text2);
      text1.resize(blank2);
    }
  }
  first = NumberOrZero(text1);
  second = NumberOrZero(text2);
  if (work.starts_with("add")) first = text1.starts_with("clip") ? 1 : 0;
}

} // namespace commands
