#include "cli/entry_time.h"

#include "cli/put_text.h"

namespace cli {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "am", "pm", "a.m." or "p.m." at text[at]: its length, 0 when none; pm set for the afternoon.
std::size_t MeridiemAt(std::string_view text, std::size_t at, bool& pm) {
  if (at + 2 > text.size()) return 0;
  const char half = Lower(text[at]);
  if (half != 'a' && half != 'p') return 0;
  pm = half == 'p';
  if (Lower(text[at + 1]) == 'm') return 2;
  if (at + 4 <= text.size() && text[at + 1] == '.' && Lower(text[at + 2]) == 'm' &&
      text[at + 3] == '.') {
    return 4;
  }
  return 0;
}

} // namespace

LeadingTime FindLeadingTime(std::string_view text) {
  LeadingTime none;
  std::size_t i = 0;
  int hour = 0;
  while (i < text.size() && i < 3 && IsDigit(text[i]))
    hour = hour * 10 + (text[i++] - '0');
  if (i == 0 || i > 2 || i >= text.size() || (text[i] != ':' && text[i] != '.')) return none;
  ++i;
  if (i + 2 > text.size() || !IsDigit(text[i]) || !IsDigit(text[i + 1])) return none;
  const int minute = (text[i] - '0') * 10 + (text[i + 1] - '0');
  i += 2;
  if (minute > 59) return none;

  // A suffix counts only as a word of its own: "9:00 amber alert" is 9:00, then "amber alert".
  auto endsWord = [&](std::size_t at) { return at >= text.size() || text[at] == ' '; };
  bool pm = false;
  std::size_t suffix = 0;
  std::size_t end = i;
  // A suffix begins with an a or a p, right after the minutes or after one blank: most texts
  // have neither and need no closer look.
  auto halfDayLetterAt = [&](std::size_t at) {
    return at < text.size() && (Lower(text[at]) == 'a' || Lower(text[at]) == 'p');
  };
  if (halfDayLetterAt(i) || (i < text.size() && text[i] == ' ' && halfDayLetterAt(i + 1))) {
    suffix = MeridiemAt(text, i, pm);
    end = i + suffix;
    if (suffix == 0 || !endsWord(end)) {
      suffix = endsWord(i) && i < text.size() ? MeridiemAt(text, i + 1, pm) : 0;
      end = i + 1 + suffix;
      if (suffix == 0 || !endsWord(end)) {
        suffix = 0;
        end = i;
      }
    }
  }
  if (!endsWord(end)) return none;
  if (suffix != 0) {
    if (hour < 1 || hour > 12) return none;
    hour = hour % 12 + (pm ? 12 : 0);
  } else if (hour > 23) {
    return none;
  }

  LeadingTime found;
  found.found = true;
  found.minutes = hour * 60 + minute;
  found.restAt = end;
  while (found.restAt < text.size() && text[found.restAt] == ' ')
    ++found.restAt;
  return found;
}

char* PutTimeText(char* at, int minutes) {
  return PutTwoDigits(Put(PutNumber(at, minutes / 60, 1), ':'), minutes % 60);
}

void AppendTimeText(std::string& out, int minutes) {
  char text[8];
  out.append(text, PutTimeText(text, minutes));
}

} // namespace cli
