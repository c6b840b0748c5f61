// Content lines of an iCalendar file, written into one buffer as they go: TEXT values escaped,
// long lines folded, every line ended by CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The same lines written through a raw pointer into room the caller has made, for export, which
// writes a year of them: a line is written whole, then folded in place.

// Octets a code page byte may become in a TEXT value (a glyph of three octets). PutCodePageText
// needs room for this many per byte, plus kPutSlack.
inline constexpr std::size_t kMaxOctetsPerCodePageByte = 3;
inline constexpr std::size_t kPutSlack = 4;
// Octets FoldLine may add to a line of n octets.
constexpr std::size_t FoldRoom(std::size_t n) { return 3 * (n / 72 + 1); }

// What IcsLine::CodePageText writes, unfolded; returns the end.
char* PutCodePageText(char* at, std::string_view bytes);
// Folds the line [line, end) (not yet ended by CR LF) where IcsLine would, in place; returns its
// new end. The line holds whole UTF-8 characters.
char* FoldLine(char* line, char* end);

// One content line appended to out. Folded after at most 75 octets (never inside a UTF-8
// character), each continuation starting with one blank. The line is ended by End().
class IcsLine {
public:
  // Starts the line with its name and parameters up to the colon ("DTSTART;VALUE=DATE:").
  IcsLine(std::string& out, std::string_view head);
  // ASCII written as it is.
  IcsLine& Raw(std::string_view ascii);
  // A TEXT value in UTF-8: backslash, semicolon and comma escaped with a backslash, a line
  // feed as "\n".
  IcsLine& Text(std::string_view utf8);
  // A TEXT value given in code page bytes: each byte as the glyph the screen shows, in UTF-8,
  // escaped as Text() escapes.
  IcsLine& CodePageText(std::string_view bytes);
  // A number in decimal.
  IcsLine& Number(unsigned value, int digits = 1);
  void End();

private:
  void Put(const char* bytes, std::size_t count); // one character: never folded inside
  void PutOctets(const char* bytes, std::size_t count);
  void PutEscaped(char c);

  std::string& out_;
  std::size_t octets_ = 0; // on the current physical line
};

} // namespace cli
