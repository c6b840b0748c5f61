// Writers that put text at a raw pointer into room the caller made beforehand and return where
// they stopped. Export writes a year of days this way: a string append a piece, each checking
// its room, was most of an export's time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cli {

inline char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

inline char* Put(char* at, char c) {
  *at = c;
  return at + 1;
}

// value in 8 lower-case hex digits, a byte at a time.
inline char* PutHex(char* at, std::uint32_t value) {
  static constexpr auto kPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t byte = 0; byte < 256; ++byte)
      pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 15]};
    return pairs;
  }();
  std::memcpy(at, kPairs[value >> 24].data(), 2);
  std::memcpy(at + 2, kPairs[(value >> 16) & 0xFF].data(), 2);
  std::memcpy(at + 4, kPairs[(value >> 8) & 0xFF].data(), 2);
  std::memcpy(at + 6, kPairs[value & 0xFF].data(), 2);
  return at + 8;
}

// A value from 0 to 99 in two decimal digits.
inline char* PutTwoDigits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
  return at + 2;
}

// A value of 0 or more, below 10 to the power of digits, in exactly that many decimal digits.
inline char* PutFixedDigits(char* at, int value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return at + digits;
}

// A value of 0 or more in decimal, with leading zeros up to digits.
inline char* PutNumber(char* at, int value, int digits) {
  int length = 1;
  for (int rest = value / 10; rest != 0; rest /= 10)
    ++length;
  return PutFixedDigits(at, value, length > digits ? length : digits);
}

} // namespace cli
