// The one rule by which text that comes in UTF-8 becomes code page text, whether it is typed or
// pasted, read from a text file or given on the command line: a character of the code page is
// its byte; the typographic characters people type but the code page lacks (dashes, curly
// quotes, "…", the no-break spaces) are written in their plain forms; any other character is
// lacking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class CodePageFit {
  Own,   // the code page has the character (ASCII included, control characters too)
  Plain, // written in its plain form: "—" as "-", "“" as "\"", "…" as "...", no-break space " "
  Lacking, // the code page has no such character
};

// How the code page writes ch: its bytes go to spelling (left empty when Lacking).
CodePageFit SpellInCodePage(char32_t ch, std::string& spelling);

// A whole UTF-8 text by that rule: "?" stands for each character the code page lacks (one per
// character, not per byte) and for each byte that is no UTF-8. lacking, when given, receives
// the characters that became "?", in order.
std::string CodePageText(std::string_view utf8, std::vector<char32_t>* lacking = nullptr);

} // namespace platform
