// Reading a number typed as text, the way every prompt and command argument of kal does it.
#pragma once

#include <optional>
#include <string_view>

namespace commands {

// A whole text of an optional sign and decimal digits whose value fits a 16-bit integer;
// anything else (letters, an empty text, a value too big) gives nothing.
std::optional<int> ParseSmallInteger(std::string_view text);

} // namespace commands
