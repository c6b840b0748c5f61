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

// UTF-8 text as code page bytes, by the rule typing follows (platform/code_page_text.h): dashes,
// curly quotes, "…" and no-break spaces in their plain forms. False, with why set, for invalid
// UTF-8, a control character or a character the code page lacks (named).
bool CodePageOfUtf8(std::string_view utf8, std::string& bytes, std::string& why);

// Text from another program (UTF-8) as code page bytes, the way typed text is taken: a character
// the code page has is its byte, a typographic one takes its plain form (platform/plain_forms.h),
// a tab or line break becomes a blank, and any other character, or a byte that is no UTF-8,
// becomes "?", counted in unmapped. With exactGlyphs (text kal wrote itself) each glyph of the
// code page, the control bytes' glyphs too, is its byte before any plain form is looked for, so
// a text comes back byte for byte.
std::string CodePageOfImported(std::string_view utf8, bool exactGlyphs, int& unmapped);

} // namespace cli
