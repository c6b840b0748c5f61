/*
 * Reads a sign and decimal digits as an int within the 16-bit range, giving nothing for any other
 * text.
 */
#include "commands/number_text.h"

namespace commands {

std::optional<int> ParseSmallInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 32768) return std::nullopt; // stops before any overflow
  }
  if (negative) value = -value;
  // Only "-32768" can pass the 32768 the loop lets through: "-32768" gives -32768, "32768" gives
  // nothing.
  if (value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

} // namespace commands
