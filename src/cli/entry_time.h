// The time an appointment's text starts with, as calendar programs read it: "9:00 Standup"
// is a meeting at nine, "Call the bank" has no time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The time forms taken at the start of a text:
//   H:MM or HH:MM, 0:00 to 23:59, the separator a colon or a full stop ("9:00", "09:00",
//   "9.00", "14:30");
//   the same with am or pm (any case, "a.m." and "p.m." too), right after the minutes or after
//   one blank, the hour then 1 to 12 ("9:00am", "2:30 pm", "12:15 a.m." is 0:15).
// The time is followed by a blank or ends the text; the rest of the text begins after the
// blanks that follow it. Not a time: "9:000", "25:00", "1:60", "9:5", "13:00 pm", "9:00-10:00".
struct LeadingTime {
  bool found = false;
  int minutes = 0;        // since midnight
  std::size_t restAt = 0; // where the text after the time begins
};
LeadingTime FindLeadingTime(std::string_view text);

// "9:00", "14:30": the form the import writes in front of a timed event's summary. PutTimeText
// writes it at `at` (five characters of room) and returns its end.
char* PutTimeText(char* at, int minutes);
void AppendTimeText(std::string& out, int minutes);

} // namespace cli
