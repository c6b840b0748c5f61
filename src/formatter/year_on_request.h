// A year formatted for kal, on the user's word: the batch run of VSK, its lines kept instead of
// printed, so the files are the same as "VSK --year YYYY --yes --dir DIR" makes.
#pragma once

#include <string>

namespace formatter {

// Formats year in dir ("/"-ended; made with its missing parents). True when done; otherwise
// failure holds VSK's one line on why.
bool FormatYearOnRequest(const std::string& dir, int year, std::string& failure);

} // namespace formatter
