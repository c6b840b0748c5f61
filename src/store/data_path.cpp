/*
 * Normalises and checks data directory paths. NormalizeDataPath trims blanks, expands "~" and
 * ensures a final "/", and TypedDataPath first turns typed code page bytes into UTF-8. ShownPath
 * converts the other way for display, and DataPathProblem reports control bytes or an overlong
 * path.
 */
#include "store/data_path.h"

#include "platform/cp437.h"
#include "platform/files.h"

namespace store {

std::string NormalizeDataPath(std::string typed) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // A non-blank was found, so find_last_not_of cannot fail; "  ~/cal  " keeps "~/cal".
  typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  typed = platform::ExpandHome(typed);
  if (typed.back() != '/') typed += '/';
  return typed;
}

std::string TypedDataPath(const std::string& typed) {
  return NormalizeDataPath(platform::Utf8OfCp437(typed));
}

std::string ShownPath(const std::string& path) { return platform::Cp437OfUtf8(path); }

std::string DataPathProblem(const std::string& path) {
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "The data path holds a control character";
  }
  // Characters, not bytes: an accented letter takes two bytes in UTF-8. The final "/" kal
  // adds to a typed path does not count.
  std::size_t length = 0;
  for (char c : path)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  if (!path.empty() && path.back() == '/') --length;
  if (length > static_cast<std::size_t>(kMaxPathLength)) {
    return "The data path is longer than " + std::to_string(kMaxPathLength) + " characters";
  }
  return {};
}

bool IsRemovablePath(const std::string& path) {
  return path.rfind("/media/", 0) == 0 || path.rfind("/mnt/", 0) == 0;
}

} // namespace store
