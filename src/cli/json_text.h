// JSON strings.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);

} // namespace cli
