// The colour names the colour menus offer, each ten characters with a leading blank, and the
// colour codes they stand for. Backgrounds and foregrounds have separate lists of six.
#pragma once

#include <array>
#include <string>

namespace colours {

struct ColourNameTables {
  std::array<std::string, 6> BackgroundName = {" black    ", " blue     ", " green    ",
                                               " red      ", " magenta  ", " brown    "};
  std::array<int, 6> BackgroundCode = {0, 1, 2, 4, 5, 6};
  std::array<std::string, 6> ForegroundName = {" l blue   ", " l green  ", " l cyan   ",
                                               " l magen  ", " yellow   ", " white    "};
  std::array<int, 6> ForegroundCode = {9, 10, 11, 13, 14, 15};
};
inline ColourNameTables names;

} // namespace colours
