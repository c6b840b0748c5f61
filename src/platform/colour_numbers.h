// The sixteen text-mode colours by name; adding kBlink to a text colour makes it blink.
#pragma once

namespace platform::colour {

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
              kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
              kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
constexpr int kBlink = 128;

} // namespace platform::colour
