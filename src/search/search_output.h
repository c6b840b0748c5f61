// What a search shows in its status panel and sends to the printer.
#pragma once

#include <string_view>

namespace search {

// The file error block at the foot of the status panel: "FILE WRITE ERROR" or, with "READ ",
// "FILE READ  ERROR", and "PRESS ESC".
void ShowFileError(std::string_view word);

// Starts a printed page: a form feed after an earlier page, three empty lines, the title line
// (year, book, request, page number) and one empty line. False when the printer failed.
bool NewPrintPage();

// Sends text to the printer; false when it failed.
bool PrintText(std::string_view text);

// The colours of " Search Now Over" and " ESC = exit     ".
void UseClosingColours();

// The title line of printed page number page.
std::string PrintTitle(int year, std::string_view book, std::string_view request, int page);

} // namespace search
