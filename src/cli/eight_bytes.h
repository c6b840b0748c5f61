// Looking at text eight bytes at a time: export spends most of its time on runs of blanks and of
// plain letters, and one test of a 64-bit word answers for eight of them.
//
// The tests below answer "is there any such byte in the word", exactly; they do not say which.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cli {

inline std::uint64_t LoadEightBytes(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline void StoreEightBytes(char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }

// A word whose eight bytes are all byte.
constexpr std::uint64_t EveryByte(unsigned char byte) { return 0x0101010101010101ull * byte; }

// Whether a byte of word is below limit (limit at most 0x80).
constexpr bool AnyByteBelow(std::uint64_t word, unsigned char limit) {
  return ((word - EveryByte(limit)) & ~word & EveryByte(0x80)) != 0;
}

// Whether a byte of word is above limit (limit below 0x80).
constexpr bool AnyByteAbove(std::uint64_t word, unsigned char limit) {
  return (((word + EveryByte(0x7F - limit)) | word) & EveryByte(0x80)) != 0;
}

// Whether a byte of word is byte.
constexpr bool AnyByteIs(std::uint64_t word, unsigned char byte) {
  return AnyByteBelow(word ^ EveryByte(byte), 1);
}

// Whether every byte of word is printable ASCII (0x20 to 0x7E).
constexpr bool AllPrintableAscii(std::uint64_t word) {
  return !AnyByteBelow(word, 0x20) && !AnyByteAbove(word, 0x7E);
}

// text without the blanks it ends with.
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  static_assert(std::endian::native == std::endian::little, "the last byte is the highest");
  std::size_t end = text.size();
  while (end >= 8) {
    const std::uint64_t notBlank = LoadEightBytes(text.data() + end - 8) ^ EveryByte(' ');
    // The highest byte that is not a blank is the last: end just after it.
    if (notBlank != 0)
      return text.substr(0, end - static_cast<std::size_t>(std::countl_zero(notBlank)) / 8);
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ')
    --end;
  return text.substr(0, end);
}

} // namespace cli
