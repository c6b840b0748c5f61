// What must hold for any byte stream from a terminal: the decoder gives whole DOS keys (a 0 is
// always followed by its scan code), nothing is left pending once the terminal falls silent,
// and the keys do not depend on how the bytes were split into reads.
#pragma once

#include <string>
#include <string_view>

#include "platform/key_decoder.h"

namespace fuzzing {

inline std::string KeyDecoderInvariantViolation(std::string_view input) {
  // The first byte chooses where the stream is split into two reads.
  const std::size_t split =
      input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
  platform::KeyDecoder whole, parts;
  std::string keys, keysInParts;
  whole.Feed(input, keys);
  whole.Timeout(keys);
  if (whole.Pending()) return "pending after the terminal fell silent";
  parts.Feed(input.substr(0, split), keysInParts);
  parts.Feed(input.substr(split), keysInParts);
  parts.Timeout(keysInParts);
  if (keysInParts != keys) return "keys depend on how the bytes were read";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != 0) continue;
    if (i + 1 >= keys.size()) return "extended key without its scan code";
    ++i;
  }
  return "";
}

} // namespace fuzzing
