/*
 * Table tests for ParseKalOptions. They cover the run, help and version modes, a "startup" word in
 * any case, and both "--config path" and "--config=path". Unknown, repeated, misspelled or empty
 * arguments are rejected as invalid, and the message for such an argument is checked for length
 * and how it is quoted.
 */
#include "shell/kal_options.h"

#include <gtest/gtest.h>

using shell::KalOptions;
using shell::ParseKalOptions;

TEST(KalOptions, Table) {
  const struct {
    std::vector<std::string> args;
    KalOptions::Mode mode;
    bool forceDialog;
    const char* configFile;
  } cases[] = {
      {{}, KalOptions::Run, false, ""},
      {{"startup"}, KalOptions::Run, true, ""},
      {{"STARTUP"}, KalOptions::Run, true, ""},
      {{"--config", "/etc/k.cfg"}, KalOptions::Run, false, "/etc/k.cfg"},
      {{"--config=k.cfg", "startup"}, KalOptions::Run, true, "k.cfg"},
      {{"startup", "--config", "k.cfg"}, KalOptions::Run, true, "k.cfg"},
      {{"-h"}, KalOptions::Help, false, ""},
      {{"startup", "--help"}, KalOptions::Help, false, ""},
      {{"-V"}, KalOptions::Version, false, ""},
      {{"--version"}, KalOptions::Version, false, ""},
      {{"--bogus"}, KalOptions::Invalid, false, ""},
      {{"-x", "--help"}, KalOptions::Invalid, false, ""},
      {{"start"}, KalOptions::Invalid, false, ""},
      {{"startup", "startup"}, KalOptions::Invalid, false, ""},
      {{"--config"}, KalOptions::Invalid, false, ""},
      {{"--config="}, KalOptions::Invalid, false, ""},
      {{"--config", "a", "--config", "b"}, KalOptions::Invalid, false, ""},
  };
  // Joins the arguments into one string so that a failure names the case.
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args)
      shown += a + " ";
    const KalOptions o = ParseKalOptions(c.args);
    EXPECT_EQ(o.mode, c.mode) << shown;
    // forceDialog and configFile are checked only in Run mode; the other modes leave them
    // unchecked.
    if (c.mode == KalOptions::Run) {
      EXPECT_EQ(o.forceDialog, c.forceDialog) << shown;
      EXPECT_EQ(o.configFile, c.configFile) << shown;
    }
    // An invalid call gives a single-line message that starts with "kal: " and includes the usage
    // text.
    if (c.mode == KalOptions::Invalid) {
      EXPECT_EQ(o.error.rfind("kal: ", 0), 0u) << shown;
      EXPECT_NE(o.error.find("usage: kal"), std::string::npos) << shown;
      EXPECT_EQ(o.error.find('\n'), std::string::npos) << shown;
    }
  }
  // The message quotes the argument that was refused.
  EXPECT_NE(ParseKalOptions({"--bogus"}).error.find("'--bogus'"), std::string::npos);
}

TEST(KalOptions, AnOverlongArgumentIsQuotedShort) {
  // Both arguments are 100 KiB long, one with a "--" prefix and one without, so each takes its own
  // invalid path.
  for (const std::string& arg :
       {"--" + std::string(100 * 1024, 'y'), std::string(100 * 1024, 'z')}) {
    const KalOptions o = ParseKalOptions({arg});
    EXPECT_EQ(o.mode, KalOptions::Invalid);
    EXPECT_LT(o.error.size(), 1024u);
    // A shortened quote ends with an ellipsis just before its closing quote.
    EXPECT_NE(o.error.find("\u2026'"), std::string::npos) << o.error;
  }
}
