// The one key reader of kal: shows the clock while it waits and serves the hot keys.
#pragma once

#include <cstdint>
#include <string>

namespace console {

constexpr std::uint8_t KeyModePending = 0;
constexpr std::uint8_t KeyModeNormal = 1;
constexpr std::uint8_t KeyModeEditor = 2;
constexpr std::uint8_t KeyModePrinterFault = 3;

// A normal key gives its character; an extended key 0 with LastScanCode set.
char GetKey(std::uint8_t mode);

// Turns a navigation key (scan code) into a command text; sets CommandFromKey and key := 13.
void NavKeyCommand(std::uint8_t scanCode, char& key, std::string& command);

std::string FormatClock();

} // namespace console
