/*
 * Formats the current time as 12-hour clock text, such as "3:07  PM".
 */
#include <string>

#include "console/key_reader.h"
#include "platform/clock.h"

namespace console {

std::string FormatClock() {
  const platform::DateTime now = platform::Now();
  // Hours 13 to 23 lose 12 (15 shows as 3); hour 12 stays 12 and counts as PM.
  const int hour = now.hour > 12 ? now.hour - 12 : now.hour;
  std::string text = std::to_string(hour) + ":";
  if (now.minute < 10) text += "0";
  text += std::to_string(now.minute);
  text += now.hour <= 11 ? "  AM" : "  PM";
  return text;
}

} // namespace console
