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

// How the screen of a hot key ended: the key reader goes on waiting, returns from its call, or
// returns Esc because a jump command was given during a search.
enum class HotKeyEnd { KeepWaiting, EndsCall, Jumped };

// The screens behind the hot keys live above the console: kal installs them once at start.
// Without them, F1, F10 and a search's jump keys come back as ordinary extended keys.
struct HotKeyScreens {
  // F1, F10, or a jump key while a search runs, over a screen the key reader has saved.
  HotKeyEnd (*show)(std::uint8_t scanCode) = nullptr;
  // F1 while a text file is read: saves and restores the screen itself.
  void (*fileReadHelp)() = nullptr;
};
void InstallHotKeyScreens(const HotKeyScreens& screens);

} // namespace console
