/*
 * Turns key scripts into the byte stream the headless keyboard reads, and reads the headless
 * screen back as text and attributes. An extended key is two bytes, a zero and then its scan code,
 * and Ctrl plus a letter is one byte from 1 to 26. TempDir, WorkingDirectory and ConfigHome change
 * the file system, the current directory or the environment for their lifetime and put things back
 * in their destructors.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace testing_support {

std::string Keys(std::string_view script) {
  using namespace platform::scan;
  // std::less<> lets string_view names be looked up without building a std::string.
  static const std::map<std::string, std::string, std::less<>> kNamed = {
      {"Enter", "\r"}, {"Esc", "\x1b"}, {"Tab", "\t"}, {"BS", "\b"}, {"lt", "<"}};
  static const std::map<std::string, unsigned char, std::less<>> kExtended = {
      {"ShiftTab", ShiftTab},
      {"F1", F1},
      {"F2", F2},
      {"F3", F3},
      {"F4", F4},
      {"F5", F5},
      {"F6", F6},
      {"F7", F7},
      {"F8", F8},
      {"F9", F9},
      {"F10", F10},
      {"Home", Home},
      {"End", End},
      {"Up", Up},
      {"Down", Down},
      {"Left", Left},
      {"Right", Right},
      {"PgUp", PgUp},
      {"PgDn", PgDn},
      {"Ins", Ins},
      {"Del", Del},
      {"CtrlLeft", CtrlLeft},
      {"CtrlRight", CtrlRight},
      {"CtrlPgUp", CtrlPgUp},
      {"CtrlPgDn", CtrlPgDn},
      {"Paste", PasteBegin},
      {"/Paste", PasteEnd}};
  std::string out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // Characters outside angle brackets, a lone ">" included, pass through unchanged.
    if (script[i] != '<') {
      out += script[i];
      continue;
    }
    const std::size_t close = script.find('>', i);
    // Fails the test and returns what was built so far; the rest of the script is dropped.
    if (close == std::string_view::npos) {
      ADD_FAILURE() << "unclosed key name in script: " << script;
      return out;
    }
    const std::string_view name = script.substr(i + 1, close - i - 1);
    if (auto it = kNamed.find(name); it != kNamed.end()) {
      out += it->second;
    } else if (auto ext = kExtended.find(name); ext != kExtended.end()) {
      // <F1> becomes "\0" followed by scan::F1, the pair ReadKey hands out for an extended key.
      out += '\0';
      out += static_cast<char>(ext->second);
    } else if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= 'A' &&
               name[5] <= 'Z') {
      // <Ctrl-C> gives 3. <CtrlLeft> never reaches this branch, because the extended table matches
      // it first.
      out += static_cast<char>(name[5] - 'A' + 1);
    } else {
      // An unknown name adds no bytes, but scanning carries on after its ">".
      ADD_FAILURE() << "unknown key name <" << name << "> in script";
    }
    // The loop's ++i then steps past the ">".
    i = close;
  }
  return out;
}

platform::HeadlessBackend& Headless(std::string_view script) {
  platform::HeadlessBackend& backend = platform::UseHeadless();
  backend.Script(Keys(script));
  return backend;
}

std::string ScreenRow(int row) {
  std::string text = platform::ReadText(1, row, platform::kScreenCols);
  // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
  // empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row)
    text += ScreenRow(row) + "\n";
  return text;
}

int AttrAt(int col, int row) { return platform::ReadCell(col, row).attr; }

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void PutFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kaltest.XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; if it fails, path_ stays empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

WorkingDirectory::WorkingDirectory(const TempDir& directory)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(directory.path());
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

ConfigHome::ConfigHome() {
  // Remembers whether the variable was set at all, so the destructor can unset it rather than
  // leave it empty.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
}

ConfigHome::~ConfigHome() {
  if (hadPrevious_) {
    ::setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

} // namespace testing_support
