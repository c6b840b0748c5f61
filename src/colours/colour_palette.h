// The working colours: taken from the configured bytes, or the black-and-white palette.
#pragma once

#include <array>
#include <string_view>

namespace colours {

// The colours of a fresh installation, in the order of lines 3 to 8 of calnew2.cfg.
inline constexpr std::array<int, 6> kFactoryColours = {0, 5, 6, 1, 14, 15};

// The six configured colours become the working ones; highlight red, calendar cyan.
void ApplyConfigColours();
// Black and white: light grey prompts, white data, every background black. The highlight
// background differs: black after start-up, white after the colour screen's "mono".
void UseMonochromePalette(int highlightBackground);
// The working background of a book, by its name ("appointments", "journal", "diary").
int BackgroundOfBook(std::string_view book);

} // namespace colours
