// JSON strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/glyph_table.h"

namespace cli {

// UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);
// The same, appended to out.
void AppendJsonString(std::string& out, std::string_view utf8);

// Code page bytes as a JSON string of their glyphs in UTF-8 (cli/text_codec.h), quotes included:
// what JsonString(Utf8OfCodePage(bytes)) gives, written at `at` in one pass; returns the end.
// Needs room for JsonStringRoom(bytes.size()) octets.
char* PutJsonStringOfCodePage(char* at, std::string_view bytes);
// Octets a code page byte may become in a JSON string ("\u0000").
inline constexpr std::size_t kMaxJsonOctetsPerCodePageByte = 6;
constexpr std::size_t JsonStringRoom(std::size_t bytes) {
  return 2 + kMaxJsonOctetsPerCodePageByte * bytes + kGlyphSlack;
}

// The opening of every JSON answer: an object naming the year it covers ("year": 2026) or, when
// several were asked for, all of them ("years": [2026, 2027]), then its list, opened:
// {"year": 2026, "days": [
std::string JsonAnswerHead(const std::vector<int>& years, bool several, std::string_view list);

} // namespace cli
