// JSON strings.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);
// The same, appended to out.
void AppendJsonString(std::string& out, std::string_view utf8);

} // namespace cli
