// Stored text is code page 437; the command line speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Each byte as the glyph the screen shows for it, in UTF-8 (control bytes too, so stored text
// can never steer the terminal or the program reading the output).
std::string Utf8OfCodePage(std::string_view bytes);
// The same, appended to out.
void AppendUtf8OfCodePage(std::string& out, std::string_view bytes);

// UTF-8 text as code page bytes. False, with why set, for invalid UTF-8, a control character or
// a character the code page has no glyph for.
bool CodePageOfUtf8(std::string_view utf8, std::string& bytes, std::string& why);

} // namespace cli
