// The clipboards: one line, one page, and the lines taken from a text file.
#pragma once

#include <array>
#include <string>

namespace clip {

constexpr int kMaxFileClip = 10; // lines the file clipboard holds

struct ClipState {
  std::string ClipLine = std::string(50, ' '); // 50 blanks = empty
  std::array<std::string, 13> PageClip;        // slots [1..12]
  int PageClipCount = 0;
  std::array<std::string, 13> FileClip; // slots [1..12]
  int FileClipCount = 0;
};
inline ClipState state;

} // namespace clip
