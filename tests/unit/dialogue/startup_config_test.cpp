/*
 * Exercises reading and writing the calnew2.cfg start-up file: a data path line, a "c" or "m"
 * display line, then up to six colour numbers, each line ending in CR LF. ReadStartupConfig takes
 * the path and display mode. It asks through a headless dialogue when the file is missing or bad,
 * or when its second argument demands it. ReadConfigColours then takes the colours and marks the
 * file invalid when it must be rewritten, and WriteStartupConfig writes it back. KeepStartupConfig
 * and ReleaseStartupConfig bracket a start during which the first reading is reused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/startup_dialogue.h"
#include "end_catcher.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/shell_state.h"
#include "store/startup_config.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

// Runs each test in a directory of its own, as kal runs in its start directory.
class StartupConfig : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { platform::ClearFaults(); }
  // Reads the file in the test's own directory, which is the working directory for as long as the
  // fixture lives.
  std::string Config() { return FileBytes("calnew2.cfg"); }

  TempDir dir;
  // Declared after dir, so it is built once the directory exists and undone before the directory
  // is removed.
  WorkingDirectory inDir{dir};
  EndCatcher ending;
};

TEST_F(StartupConfig, AGoodFileIsReadWithoutQuestions) {
  PutFileBytes("calnew2.cfg", "/data/2027/\r\nm\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  store::ReadConfigColours();
  EXPECT_EQ(path, "/data/2027/");
  EXPECT_FALSE(shell::startup.ColourDisplay);
  EXPECT_FALSE(shell::startup.ConfigInvalid);
  EXPECT_EQ(colours::state.ConfiguredColours, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(StartupConfig, AStartReadsTheFileOnceUntilItIsWritten) {
  PutFileBytes("calnew2.cfg", "/data/2027/\r\nm\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  // Takes the file as it stands now; later reads in this start use that copy.
  store::KeepStartupConfig();
  // Changed on the disk after the start read it: the start goes on with what it read.
  PutFileBytes("calnew2.cfg", "/elsewhere/\r\nc\r\n");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  store::ReadConfigColours();
  EXPECT_EQ(path, "/data/2027/");
  EXPECT_FALSE(shell::startup.ColourDisplay);
  EXPECT_EQ(colours::state.ConfiguredColours, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  // Written: read again from the file.
  shell::startup.ConfiguredDataPath = "/written/";
  dialogue::WriteStartupConfig();
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(path, "/written/");
  // Released at the end of the start: the file is read as it is.
  store::KeepStartupConfig();
  store::ReleaseStartupConfig();
  PutFileBytes("calnew2.cfg", "/elsewhere/\r\nc\r\n");
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(path, "/elsewhere/");
}

TEST_F(StartupConfig, ColourLinesDecideWhetherTheFileIsRewritten) {
  struct Case {
    const char* what;
    std::string colourLines;
    bool invalid;
    std::array<int, 6> colours;
  };
  // The defaults are 0 5 6 1 14 15. Fewer than six good numbers fill the rest from the defaults.
  // Any bad line, or no colour line at all, leaves every default in place and marks the file for
  // rewriting; in the empty-line case the 3 after the blank line is not taken.
  const std::vector<Case> cases = {
      {"three numbers keep the other defaults", "4\r\n2\r\n7\r\n", false, {4, 2, 7, 1, 14, 15}},
      {"blink is a colour", "0\r\n5\r\n6\r\n1\r\n142\r\n15\r\n", false, {0, 5, 6, 1, 142, 15}},
      {"no colour lines", "", true, {0, 5, 6, 1, 14, 15}},
      {"garbage", "0\r\nblue\r\n", true, {0, 5, 6, 1, 14, 15}},
      {"out of range", "0\r\n16\r\n", true, {0, 5, 6, 1, 14, 15}},
      {"blink past white", "0\r\n144\r\n", true, {0, 5, 6, 1, 14, 15}},
      {"empty line", "0\r\n\r\n3\r\n", true, {0, 5, 6, 1, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case so one case's invalid mark or colours cannot carry into the next.
    shell::startup.ConfigInvalid = false;
    colours::state = {};
    PutFileBytes("calnew2.cfg", "./\r\nc\r\n" + c.colourLines);
    store::ReadConfigColours();
    EXPECT_EQ(shell::startup.ConfigInvalid, c.invalid);
    EXPECT_EQ(colours::state.ConfiguredColours, c.colours);
  }
}

TEST_F(StartupConfig, OnlyALowerCaseCMeansColour) {
  for (const auto& [line, colour] : std::vector<std::pair<std::string, bool>>{
           {"c", true}, {"C", false}, {"m", false}, {"c ", false}, {"colour", false}}) {
    PutFileBytes("calnew2.cfg", "./\r\n" + line + "\r\n");
    std::string path;
    dialogue::ReadStartupConfig(path, false);
    EXPECT_EQ(shell::startup.ColourDisplay, colour) << line;
  }
}

TEST_F(StartupConfig, FirstRunAsksAndWritesTheFile) {
  // The first key goes on past the not-found screen, where "E" would end the program. The path is
  // typed and ended by Enter, and the last "c" chooses colour.
  auto& keys = Headless("c/home/me/kal<Enter>c");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // A trailing slash is added to the typed path.
  EXPECT_EQ(path, "/home/me/kal/");
  EXPECT_TRUE(shell::startup.ConfigInvalid);
  EXPECT_TRUE(shell::startup.ColourDisplay);
  EXPECT_EQ(Config(), "/home/me/kal/\r\nc\r\n");
  EXPECT_NE(ScreenText().find("calnew2.cfg startup file not found in"), std::string::npos);
  EXPECT_NE(ScreenText().find("data-file startup default is ./"), std::string::npos);

  // Start-up then finds the colour part missing and writes the whole file.
  store::ReadConfigColours();
  EXPECT_TRUE(shell::startup.ConfigInvalid);
  shell::startup.ConfiguredDataPath = path;
  dialogue::WriteStartupConfig();
  // The rewrite adds the six default colours after the two lines written by the dialogue.
  EXPECT_EQ(Config(), "/home/me/kal/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
}

TEST_F(StartupConfig, EnterKeepsTheDefaultPathAndChoosesMonochrome) {
  // One Enter goes past the not-found screen, one keeps "./", and one takes the default mode,
  // which is monochrome.
  Headless("<Enter><Enter><Enter>");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(path, "./");
  EXPECT_FALSE(shell::startup.ColourDisplay);
  EXPECT_EQ(Config(), "./\r\nm\r\n");
}

TEST_F(StartupConfig, LongPathsAreNeverCut) {
  // 255 typed characters become 256 with the added slash, and they are kept whole.
  const std::string typed = "/" + std::string(254, 'd');
  Headless("c" + typed + "<Enter>c");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(path, typed + "/");
}

TEST_F(StartupConfig, AnUnusableDataPathMakesTheFileBadWithItsReason) {
  struct Case {
    const char* what;
    std::string line;
    const char* shown;
  };
  // Each bad first line is refused with its reason. The keys then keep "./" and choose colour, and
  // the file is rewritten with just those two lines, dropping the colour lines it had.
  const Case cases[] = {
      {"NUL", std::string("/data\0/2027/", 12), "The data path holds a control character"},
      {"escape", "/data/\x1b]0;owned\x07/", "The data path holds a control character"},
      {"delete", "/data/\x7f/", "The data path holds a control character"},
      {"too long", "/" + std::string(256, 'd'), "The data path is longer than 255 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFileBytes("calnew2.cfg", c.line + "\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
    auto& keys = Headless("c<Enter>c");
    std::string path;
    dialogue::ReadStartupConfig(path, false);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_NE(ScreenText().find(std::string(c.shown) + " in calnew2.cfg"), std::string::npos);
    EXPECT_EQ(path, "./");
    EXPECT_EQ(Config(), "./\r\nc\r\n");
  }
}

TEST_F(StartupConfig, ATypedPathTooLongOnceExpandedIsRefused) {
  TempDir home;
  const char* old = std::getenv("HOME");
  const std::string kept = old != nullptr ? old : "";
  ::setenv("HOME", (home.str() + std::string(200, 'h')).c_str(), 1);
  Headless("c~/" + std::string(100, 'd') + "<Enter>c");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  ::setenv("HOME", kept.c_str(), 1);
  EXPECT_NE(ScreenText().find("longer than 255 characters; ./ is kept"), std::string::npos);
  EXPECT_EQ(path, "./");
}

// Typed accented letters are two bytes each once spelt for the file system; the limit counts
// characters.
TEST_F(StartupConfig, ATypedPathOfAccentedLettersWithinTheLimitIsTaken) {
  // 200 typed bytes above 127, each spelt as two bytes in the result: 402 bytes in all with the
  // slashes, but only 202 characters.
  Headless("c/" + std::string(200, '\x82') + "<Enter>c");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  std::string letters;
  for (int i = 0; i < 200; ++i)
    letters += "\xC3\xA9";
  EXPECT_EQ(path, "/" + letters + "/");
}

TEST_F(StartupConfig, StartupArgumentAsksEvenWithAGoodFile) {
  PutFileBytes("calnew2.cfg", "/old/\r\nc\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  // A capital C goes on at the first screen, Enter keeps the shown default /old/, and m chooses
  // monochrome.
  Headless("C<Enter>m");
  std::string path;
  dialogue::ReadStartupConfig(path, true);
  EXPECT_NE(ScreenText().find("Default directory is /old/"), std::string::npos);
  EXPECT_EQ(path, "/old/");
  EXPECT_EQ(Config(), "/old/\r\nm\r\n");
}

TEST_F(StartupConfig, TheFileFoundElsewhereIsReadAndRewrittenInItsPlace) {
  const std::string elsewhere = dir.str() + "user/calnew2.cfg";
  std::filesystem::create_directories(dir.path() / "user");
  // The colour 99 is out of range, so the file is marked invalid and later rewritten with the
  // defaults.
  PutFileBytes(elsewhere, "/data/\r\nc\r\n1\r\n2\r\n3\r\n4\r\n99\r\n6\r\n");
  // When set, ConfigFile takes the place of calnew2.cfg in the working directory for both reading
  // and writing.
  shell::startup.ConfigFile = elsewhere;
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  store::ReadConfigColours();
  EXPECT_EQ(path, "/data/");
  ASSERT_TRUE(shell::startup.ConfigInvalid);
  shell::startup.ConfiguredDataPath = path;
  dialogue::WriteStartupConfig();
  EXPECT_EQ(FileBytes(elsewhere), "/data/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n");
  EXPECT_FALSE(std::filesystem::exists("calnew2.cfg"));
}

TEST_F(StartupConfig, FirstRunWritesTheNamedFileMakingItsDirectory) {
  // Neither new nor kalmote exists yet; writing the file makes them.
  shell::startup.ConfigFile = dir.str() + "new/kalmote/calnew2.cfg";
  Headless("c/data/<Enter>c");
  std::string path;
  dialogue::ReadStartupConfig(path, false);
  EXPECT_EQ(FileBytes(shell::startup.ConfigFile), "/data/\r\nc\r\n");
  EXPECT_FALSE(std::filesystem::exists("calnew2.cfg"));
}

TEST_F(StartupConfig, ExitAtTheDialogEndsCleanly) {
  // "x" is ignored at the first screen, and "E" sets CleanExit and throws ProgramEnded without
  // writing any file.
  Headless("xE");
  std::string path;
  EXPECT_THROW(dialogue::ReadStartupConfig(path, false), ProgramEnded);
  EXPECT_TRUE(shell::flags.CleanExit);
  EXPECT_FALSE(std::filesystem::exists("calnew2.cfg"));
}

TEST_F(StartupConfig, AStartDirectoryThatCannotBeWrittenEndsTheProgram) {
  // The first file creation fails, so writing the chosen settings ends the program with the
  // write-protect message.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("c<Enter>c ");
  std::string path;
  EXPECT_THROW(dialogue::ReadStartupConfig(path, false), ProgramEnded);
  EXPECT_NE(ScreenText().find("Write-protected or disk full"), std::string::npos);
}

TEST_F(StartupConfig, ColourWriteFailureEndsOnlyDuringStartUp) {
  PutFileBytes("calnew2.cfg", "./\r\nc\r\n1\r\n");
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("x");
  // Outside the first page load, a failed colour write only shows its message and leaves the old
  // file as it was. During the first page load, the same failure ends the program.
  shell::flags.FirstPageLoad = false;
  dialogue::WriteStartupConfig();
  EXPECT_NE(ScreenText().find("File write error Unable to update colors"), std::string::npos);
  EXPECT_EQ(Config(), "./\r\nc\r\n1\r\n");

  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  Headless("x");
  shell::flags.FirstPageLoad = true;
  EXPECT_THROW(dialogue::WriteStartupConfig(), ProgramEnded);
}

} // namespace
