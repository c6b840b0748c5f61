// A fingerprint of bytes: SHA-256, as lowercase hex.
#pragma once

#include <string>
#include <string_view>

namespace cli {

std::string ContentHash(std::string_view bytes);

} // namespace cli
