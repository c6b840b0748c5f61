/*
 * Tests where store::FindStartupConfig looks for calnew2.cfg. It checks the start directory first,
 * then $XDG_CONFIG_HOME/kalmote, then $HOME/.config/kalmote, and a path given on the command line
 * wins over all of these. Each test runs in a temporary start directory, with HOME and
 * XDG_CONFIG_HOME pointed at temporary directories by EnvSetting.
 */
#include "store/config_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "test_support.h"

using namespace testing_support;

namespace {

// An environment variable set (or unset) for the test, put back afterwards.
class EnvSetting {
public:
  // The earlier value is kept, or none if the variable was unset, so the destructor can set it
  // back or unset it.
  EnvSetting(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~EnvSetting() { Set(old_); }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

class ConfigLookup : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse. The environment and working
  // directory are therefore put back before the temporary directories go.
  TempDir start, home, xdg;
  WorkingDirectory inStart{start};
  EnvSetting homeVar{"HOME", home.path().string()};
  EnvSetting xdgVar{"XDG_CONFIG_HOME", xdg.path().string()};

  std::string XdgConfig() { return xdg.str() + "kalmote/calnew2.cfg"; }
  std::string HomeConfig() { return home.str() + ".config/kalmote/calnew2.cfg"; }
  static void Put(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    // A minimal config: the start directory as year path, then "c".
    PutFileBytes(path, "./\r\nc\r\n");
  }
};

} // namespace

TEST_F(ConfigLookup, StartDirectoryFirstThenTheUsersOwn) {
  // With no file anywhere, the start directory's name comes back, where a first run would write
  // it.
  EXPECT_EQ(store::FindStartupConfig(), "calnew2.cfg") << "none: the first-run dialog writes here";
  Put(XdgConfig());
  EXPECT_EQ(store::FindStartupConfig(), XdgConfig());
  Put("calnew2.cfg");
  EXPECT_EQ(store::FindStartupConfig(), "calnew2.cfg");
}

TEST_F(ConfigLookup, HomeConfigWhenXdgIsUnsetOrRelative) {
  Put(HomeConfig());
  Put(XdgConfig());
  // An unset XDG_CONFIG_HOME and a relative one are both passed over in favour of HOME's path.
  for (std::optional<std::string> value :
       {std::optional<std::string>(), std::optional<std::string>("rel")}) {
    EnvSetting unset("XDG_CONFIG_HOME", value);
    EXPECT_EQ(store::FindStartupConfig(), HomeConfig());
  }
  EnvSetting noHome("HOME", std::nullopt);
  EnvSetting noXdg("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(store::FindStartupConfig(), "calnew2.cfg");
}

TEST_F(ConfigLookup, TheFileNamedOnTheCommandLineWinsEvenWhenMissing) {
  Put("calnew2.cfg");
  Put(XdgConfig());
  EXPECT_EQ(store::FindStartupConfig("/nowhere/k.cfg"), "/nowhere/k.cfg");
  // A leading "~/" is expanded with HOME.
  EXPECT_EQ(store::FindStartupConfig("~/k.cfg"), home.path().string() + "/k.cfg");
}

TEST_F(ConfigLookup, ADirectoryOfThatNameIsNoFile) {
  // A directory of that name in the start directory is skipped for the XDG file.
  std::filesystem::create_directories("calnew2.cfg");
  Put(XdgConfig());
  EXPECT_EQ(store::FindStartupConfig(), XdgConfig());
}
