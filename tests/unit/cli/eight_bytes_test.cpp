// The eight-bytes-at-a-time tests export leans on, against their byte-by-byte meaning: every byte
// value in every position of a word among plain neighbours, and words of random bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/eight_bytes.h"

namespace {

bool PrintableWithoutByByte(std::string_view bytes, std::string_view specials) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || specials.find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string TrimmedByByte(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The words: each byte value at each position among neighbours that are plain ("a"), at the
// edges of the range (" ", "~"), or the byte itself; then random bytes.
std::vector<std::string> Words() {
  std::vector<std::string> words;
  for (const char neighbour : {'a', ' ', '~', '\0'})
    for (int byte = 0; byte < 256; ++byte)
      for (int at = 0; at < 8; ++at) {
        std::string word(8, neighbour == '\0' ? static_cast<char>(byte) : neighbour);
        word[static_cast<std::size_t>(at)] = static_cast<char>(byte);
        words.push_back(word);
      }
  std::mt19937 random(8);
  for (int i = 0; i < 20000; ++i) {
    std::string word(8, ' ');
    for (char& c : word)
      c = static_cast<char>(random() % 4 == 0 ? random() % 256 : 0x20 + random() % 0x5F);
    words.push_back(word);
  }
  return words;
}

TEST(EightBytes, PlainWordsAreFoundExactly) {
  for (const std::string& word : Words()) {
    const std::uint64_t loaded = cli::LoadEightBytes(word.data());
    SCOPED_TRACE(testing::PrintToString(word));
    EXPECT_EQ(cli::PrintableAsciiWithout(loaded), PrintableWithoutByByte(word, ""));
    EXPECT_EQ(cli::PrintableAsciiWithout(loaded, '"', '\\'), PrintableWithoutByByte(word, "\"\\"));
    EXPECT_EQ(cli::PrintableAsciiWithout(loaded, '\\', ';', ','),
              PrintableWithoutByByte(word, "\\;,"));
  }
}

TEST(EightBytes, TrailingBlanksGoWhateverTheLength) {
  for (std::size_t length = 0; length <= 50; ++length)
    for (std::size_t blanks = 0; blanks <= length; ++blanks)
      for (const char last : {'x', '\0', '\x80', '\xFF'}) {
        // Blanks inside the text stay: every third byte of it is one.
        std::string text;
        for (std::size_t i = 0; i < length - blanks; ++i)
          text += i % 3 == 1 ? ' ' : 'y';
        if (!text.empty()) text.back() = last;
        text.append(blanks, ' ');
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(std::string(cli::WithoutTrailingBlanks(text)), TrimmedByByte(text));
      }
}

} // namespace
