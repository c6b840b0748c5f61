/*
 * Computes the SHA-256 digest of the bytes with Nettle and spells each of its 32 bytes as two
 * lowercase hex digits, high nibble first, giving 64 characters.
 */
#include "cli/content_hash.h"

#include <nettle/sha2.h>

namespace cli {

std::string ContentHash(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

} // namespace cli
