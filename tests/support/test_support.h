// Helpers shared by the unit tests: named key scripts, screen reading, temporary directories.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless.h"

namespace testing_support {

// Turns a named-key script into DOS key bytes: plain characters stand for themselves; names in
// angle brackets are keys: <Enter> <Esc> <Tab> <BS> <ShiftTab> <F1>..<F10> <Home> <End> <Up>
// <Down> <Left> <Right> <PgUp> <PgDn> <Ins> <Del> <CtrlLeft> <CtrlRight> <CtrlPgUp> <CtrlPgDn>
// <Ctrl-A>..<Ctrl-Z> and <lt> for a literal "<"; <Paste> and </Paste> are the marks a terminal
// puts around pasted text. An unknown name fails the test.
std::string Keys(std::string_view script);

// Installs a fresh headless screen and appends the script to it.
platform::HeadlessBackend& Headless(std::string_view script = {});

// One screen row (1-25) as text, trailing blanks removed; the whole screen as 25 such lines.
std::string ScreenRow(int row);
std::string ScreenText();
// The attribute byte at a screen position.
int AttrAt(int col, int row);

// The raw bytes of a whole file (empty when it is missing); a file made or replaced with bytes.
std::string FileBytes(const std::filesystem::path& path);
void PutFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh empty directory, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string() + "/"; } // with the final "/"

private:
  std::filesystem::path path_;
};

// Makes a directory the current one while the object lives; the previous one comes back after.
class WorkingDirectory {
public:
  explicit WorkingDirectory(const TempDir& directory);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
  std::filesystem::path previous_;
};

// XDG_CONFIG_HOME pointed at a fresh directory while the object lives, so that what kal keeps in
// the user's configuration directory (the settings file) stays inside the test.
class ConfigHome {
public:
  ConfigHome();
  ~ConfigHome();
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;
  // The settings file kal reads and writes there.
  std::filesystem::path SettingsFile() const { return dir_.path() / "kalmote" / "settings"; }

private:
  TempDir dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

} // namespace testing_support
