// Looking at text eight bytes at a time: export spends most of its time on runs of blanks and of
// plain letters, and one test of a 64-bit word answers for eight of them.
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

// Whether every byte of word is printable ASCII (0x20 to 0x7E) and none is one of specials
// (each below 0x80), in a few steps for all eight. A byte is marked by the high bit of a byte
// of marks:
//   word itself marks the bytes from 0x80 up, and word + 0x0101.. those from 0x7F up;
//   word - 0x2020.. marks the bytes below 0x20;
//   (word ^ cccc..) - 0x0101.. marks the bytes equal to c.
// A subtraction also marks bytes from 0x80 up, and a carry or borrow can mark a byte next to a
// marked one; neither changes whether any byte is marked, which is all that is asked.
template <typename... Specials>
constexpr bool PrintableAsciiWithout(std::uint64_t word, Specials... specials) {
  std::uint64_t marks = word | (word + EveryByte(1)) | (word - EveryByte(0x20));
  ((marks |= (word ^ EveryByte(static_cast<unsigned char>(specials))) - EveryByte(1)), ...);
  return (marks & EveryByte(0x80)) == 0;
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
