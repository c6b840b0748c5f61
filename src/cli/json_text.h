// JSON strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);
// The same, appended to out.
void AppendJsonString(std::string& out, std::string_view utf8);
// Code page bytes as a JSON string of their glyphs in UTF-8 (cli/text_codec.h), appended to out
// in one pass: what JsonString(Utf8OfCodePage(bytes)) gives.
void AppendJsonStringOfCodePage(std::string& out, std::string_view bytes);

// The opening of every JSON answer: an object naming the year it covers ("year": 2026) or, when
// several were asked for, all of them ("years": [2026, 2027]), then its list, opened:
// {"year": 2026, "days": [
std::string JsonAnswerHead(const std::vector<int>& years, bool several, std::string_view list);

} // namespace cli
