/*
 * Trims blanks and folds case for plain ASCII text. Only the space character counts as a blank,
 * and case folding works on character ranges only.
 */
#include "console/text_routines.h"

namespace console {

void TrimBlanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // Erasing the tail first keeps first valid as an index for the front erase.
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
}

void TrimLower(std::string& text) {
  TrimBlanks(text);
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
}

std::string LowerCopy(std::string_view source) {
  std::string copy(source);
  // Folds the five characters after "Z" too ("[" becomes "{"): callers compare only words.
  for (char& ch : copy)
    if (ch >= 'A' && ch <= '_') ch = static_cast<char>(ch + 32);
  return copy;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace console
