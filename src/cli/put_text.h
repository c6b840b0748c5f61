// Writers that put text at a raw pointer into room the caller made beforehand and return where
// they stopped. Export writes a year of days this way: a string append a piece, each checking
// its room, was most of an export's time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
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

// A short text that is put whole in one move of a fixed size, whatever its length: the lines
// that every component of a page shares are put thousands of times, and a copy of a length
// known only at run time costs more than the text itself.
template <std::size_t kCapacity> class ShortText {
public:
  // The pieces one after the other, after what the text holds (Append) or in its place
  // (Assign). Throws std::length_error when the text would grow past kCapacity.
  void Assign(std::initializer_list<std::string_view> pieces) {
    size_ = 0;
    Append(pieces);
  }
  void Append(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
      if (piece.size() > kCapacity - size_) throw std::length_error("ShortText");
      std::memcpy(text_.data() + size_, piece.data(), piece.size());
      size_ += piece.size();
    }
  }
  // Writes piece over the text from offset on; it must lie within the text.
  void Overwrite(std::size_t offset, std::string_view piece) {
    if (offset > size_ || piece.size() > size_ - offset) throw std::length_error("ShortText");
    std::memcpy(text_.data() + offset, piece.data(), piece.size());
  }
  std::string_view View() const { return {text_.data(), size_}; }
  std::size_t size() const { return size_; }
  // Writes kCapacity bytes at `at` (the room it needs) and returns the end of the text.
  char* PutAt(char* at) const {
    std::memcpy(at, text_.data(), kCapacity);
    return at + size_;
  }

private:
  std::array<char, kCapacity> text_{};
  std::size_t size_ = 0;
};

} // namespace cli
