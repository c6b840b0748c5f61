// Data directory paths as the user types them.
#pragma once

#include <string>

namespace store {

constexpr int kMaxPathLength = 255;

// Blanks trimmed (case kept: Linux names are case-sensitive), "~" expanded, and a final "/"
// appended when missing; never cut. Empty when nothing but blanks was typed.
std::string NormalizeDataPath(std::string typed);

// A path typed at a prompt, where it arrives in code page bytes: spelt as the file system names
// it (UTF-8), then normalised as above.
std::string TypedDataPath(const std::string& typed);

// A path as the screen shows it: its UTF-8 characters as code page bytes.
std::string ShownPath(const std::string& path);

// Why a data path cannot be used as it stands ("" when it can): a control byte (NUL included)
// or more than kMaxPathLength characters. Such a path is refused, never cut or cleaned.
std::string DataPathProblem(const std::string& path);

// Removable media, where a disk may have to be put in first.
bool IsRemovablePath(const std::string& path);

} // namespace store
