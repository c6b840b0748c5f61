// Content lines of an iCalendar file: TEXT values escaped, long lines folded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/glyph_table.h"

namespace cli {

// Written through a raw pointer into room the caller has made, for export, which writes a year of
// them: a line is written whole, then folded in place.

// Octets a code page byte may become in a TEXT value (a glyph of three octets). PutCodePageText
// needs room for this many per byte, plus kPutSlack.
inline constexpr std::size_t kMaxOctetsPerCodePageByte = 3;
inline constexpr std::size_t kPutSlack = kGlyphSlack;
// Octets FoldLine may add to a line of n octets.
constexpr std::size_t FoldRoom(std::size_t n) { return 3 * (n / 72 + 1); }

// Whether a code page byte goes into a TEXT value as it is: printable ASCII other than the
// backslash, semicolon and comma. A text of such bytes alone is copied whole.
constexpr bool PlainInTextValue(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != ';' && byte != ',';
}

// Code page bytes as a TEXT value, unfolded: each byte as the glyph the screen shows, in UTF-8,
// with backslash, semicolon and comma escaped by a backslash; returns the end.
char* PutCodePageText(char* at, std::string_view bytes);
// Octets a content line may hold before it is folded.
inline constexpr std::size_t kMaxLineOctets = 75;
// FoldLine of a line longer than kMaxLineOctets.
char* FoldLongLine(char* line, char* end);

// Folds the line [line, end) (not yet ended by CR LF) in place after at most 75 octets, never
// inside a UTF-8 character, each continuation starting with one blank; returns its new end. The
// line holds whole UTF-8 characters.
inline char* FoldLine(char* line, char* end) {
  return end - line <= static_cast<std::ptrdiff_t>(kMaxLineOctets) ? end : FoldLongLine(line, end);
}

} // namespace cli
