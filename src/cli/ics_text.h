// Content lines of an iCalendar file: text values escaped, long lines folded.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// A TEXT value: backslash, semicolon and comma escaped with a backslash, a line feed as "\n".
std::string IcsEscape(std::string_view text);

// A content line folded after at most 75 octets (never inside a UTF-8 character), each
// continuation starting with one blank, and every line ended by CR LF.
std::string IcsLine(std::string_view line);

} // namespace cli
