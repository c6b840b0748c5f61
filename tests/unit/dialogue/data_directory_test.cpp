/*
 * Exercises the data directory dialogue against three temporary directories: one holding a whole
 * leap year (2028), one a whole common year (2027), and one empty. Scripted keys from Headless
 * answer the prompts, and the results are read back from shell::startup, shell::flags,
 * commands::nav and the screen. When a script runs out while the dialogue still waits for a key,
 * the test expects platform::KeysExhausted, which leaves the screen as it stood at that prompt.
 * Faults injected with platform::InjectFault are cleared in TearDown, so none of them carries into
 * the next test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "dialogue/data_directory.h"
#include "end_catcher.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/year_lock.h"
#include "program_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/data_path.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

class DataDirectory : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    // 2028 is a leap year and 2027 is not, so the swap tests can move between February lengths of
    // 29 and 28.
    WriteWholeYear(leapYear.str(), 2028);
    WriteWholeYear(commonYear.str(), 2027);
  }
  // An injected fault that a test never triggered would otherwise fire in a later test.
  void TearDown() override { platform::ClearFaults(); }

  TempDir leapYear, commonYear, empty;
  EndCatcher ending;
};

TEST_F(DataDirectory, AGoodDirectoryGivesTheYearAndLeapFlag) {
  shell::startup.DataPath = leapYear.str();
  auto& keys = Headless();
  dialogue::CheckDataDirectory(0);
  EXPECT_EQ(shell::startup.DataYear, 2028);
  EXPECT_EQ(shell::startup.LeapFlag, 1);
  // MonthLength is indexed from January at 0, so index 1 is February.
  EXPECT_EQ(commands::nav.MonthLength[1], 29);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(DataDirectory, MissingDataAsksForAnotherPath) {
  shell::startup.DataPath = empty.str();
  // "c" chooses to give another path; the typed path and Enter then lead to the 2027 directory.
  auto& keys = Headless("c" + commonYear.path().string() + "<Enter>");
  dialogue::CheckDataDirectory(platform::io::FileNotFound);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(shell::startup.DataPath, commonYear.str());
  EXPECT_EQ(shell::startup.DataYear, 2027);
  EXPECT_FALSE(shell::flags.QuitRequested);
}

TEST_F(DataDirectory, QuitIsAnOrderlyEnd) {
  shell::startup.DataPath = empty.str();
  Headless("q");
  dialogue::CheckDataDirectory(platform::io::FileNotFound);
  EXPECT_TRUE(shell::flags.QuitRequested);
  EXPECT_TRUE(shell::flags.CleanExit);
  // Quitting leaves the path as it was.
  EXPECT_EQ(shell::startup.DataPath, empty.str());
}

TEST_F(DataDirectory, NoYearInTheFileCountsAsNoDataFile) {
  // Empty, short and foreign files would otherwise pass as a year of their own.
  for (const std::string& bytes :
       {std::string(), GeneralListHeader(2027).substr(0, 40), std::string(580, 'z')}) {
    PutFileBytes(empty.str() + "calendy.dat", bytes);
    // Resetting startup on each round keeps a year read in an earlier round from leaking into this
    // one; flags are reset at the end of the round for the same reason.
    shell::startup = {};
    shell::startup.DataPath = empty.str();
    auto& keys = Headless("c<Enter>q"); // Enter tries the same path again: still no data set
    dialogue::CheckDataDirectory(0);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_TRUE(shell::flags.QuitRequested);
    EXPECT_EQ(shell::startup.DataYear, 0);
    // The message names the path it looked in.
    EXPECT_NE(ScreenText().find("DATAFILE NOT FOUND IN " + empty.str()), std::string::npos);
    shell::flags = {};
  }
}

TEST_F(DataDirectory, AWriteProtectedDirectoryIsNamed) {
  shell::startup.DataPath = commonYear.str();
  // The first create is the write probe.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  // The script ends after "C", so the dialogue is stopped at its path prompt and the screen shows
  // both the write protect message and the prompt.
  Headless("C");
  EXPECT_THROW(dialogue::CheckDataDirectory(0), platform::KeysExhausted);
  EXPECT_NE(ScreenText().find(commonYear.str() + "is write protected"), std::string::npos);
  EXPECT_NE(ScreenText().find("ENTER NEW FULL PATH:"), std::string::npos);

  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  // The fault is injected again for this round; Enter with no text keeps the same path, and the
  // retried probe succeeds, so the year is read.
  Headless("C<Enter>");
  dialogue::CheckDataDirectory(0);
  EXPECT_EQ(shell::startup.DataYear, 2027);
}

TEST_F(DataDirectory, SwapToACommonYearKeepsTheDate) {
  shell::startup.DataPath = leapYear.str();
  // With the leap year loaded, day 182 is June 30 (31+29+31+30+31+30).
  dialogue::CheckDataDirectory(0);
  commands::nav.FileNumber = 1;
  commands::nav.TargetDay = 182;
  commands::nav.CurrentDay = 182;
  commands::nav.SwapYear = true;
  Headless();
  // With no keys, the swap screen is shown and the script runs out at its prompt.
  EXPECT_THROW(dialogue::CheckDataDirectory(0), platform::KeysExhausted);
  EXPECT_NE(ScreenText().find("Kalmote Data Directory Swap:"), std::string::npos);
  EXPECT_NE(ScreenText().find("CURRENT PATH IS :" + leapYear.str()), std::string::npos);

  commands::nav.SwapYear = true;
  Headless(commonYear.path().string() + "<Enter>");
  // June 30 in the common year is day 181 (31+28+31+30+31+30), so the target and current days drop
  // by one to keep the same date.
  dialogue::CheckDataDirectory(0);
  EXPECT_EQ(shell::startup.DataYear, 2027);
  EXPECT_EQ(commands::nav.TargetDay, 181);
  EXPECT_EQ(commands::nav.CurrentDay, 181);
  EXPECT_EQ(commands::nav.MonthLength[1], 28);
  EXPECT_FALSE(commands::nav.SwapYear);
}

// The screen takes typed letters as code page bytes ("é" is 130); the file system spells the
// directory's name in UTF-8. The path must reach the directory, and be shown as it was typed.
TEST_F(DataDirectory, ATypedNameWithAccentsFindsItsDirectory) {
  // The directory name is stored in UTF-8, while the keys type "é" as the single byte 0x82.
  const std::string cafe = empty.str() + "caf\xC3\xA9";
  std::filesystem::create_directory(cafe);
  WriteWholeYear(cafe + "/", 2027);
  // The starting path does not exist, matching the FileNotFound code passed in.
  shell::startup.DataPath = empty.str() + "m\xC3\xBCll/";
  auto& keys = Headless("c" + empty.str() + "caf\x82<Enter>");
  dialogue::CheckDataDirectory(platform::io::FileNotFound);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(shell::startup.DataPath, cafe + "/");
  EXPECT_EQ(shell::startup.DataYear, 2027);
  // ShownPath turns a UTF-8 "é" back into 0x82; characters with no code page byte, such as the
  // euro sign, and the invalid byte 0xFF, each become "?".
  EXPECT_EQ(store::ShownPath(cafe + "/\xE2\x82\xAC\xFF"), empty.str() + "caf\x82/??");
}

// Halves of two years, or a year VSK did not finish, are named before a page of them is shown,
// and the user is asked for another directory.
TEST_F(DataDirectory, AMixedOrUnfinishedYearIsNamedAtStart) {
  const struct {
    const char* what;
    std::string fileOfOtherYear; // from 2026 into the 2027 directory
    bool marked;                 // VSK's mark of a formatting under way left behind
    std::string shown;
  } cases[] = {
      {"last year's second half", "calendz.dat", false, "YEAR MIXED: "},
      {"last year's diary", "newsy.dat", false, "YEAR MIXED: "},
      {"a formatting stopped half-way", "", true, "YEAR INCOMPLETE: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    TempDir year;
    WriteWholeYear(year.str(), 2027);
    if (!c.fileOfOtherYear.empty()) {
      WriteYearFile(year.str(), c.fileOfOtherYear, 2026,
                    c.fileOfOtherYear.ends_with("z.dat") ? 184 : 181);
    }
    // The marker file only needs to exist; it has no content.
    if (c.marked) PutFileBytes(year.str() + ".vskformatting", "");
    shell::startup.DataPath = year.str();
    auto& keys = Headless("q");
    dialogue::CheckDataDirectory(0);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_TRUE(shell::flags.QuitRequested);
    const std::string screen = ScreenText();
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    // In the unfinished-year case the file name is empty, and searching for an empty string always
    // succeeds, so this check only constrains the mixed-year cases.
    EXPECT_NE(screen.find(c.fileOfOtherYear), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.marked ? "was not formatted to the end" : "is not of the year 2027"),
              std::string::npos)
        << screen;
  }
}

TEST(DataPath, TypedPathsAreTrimmedAndEndInASlash) {
  struct Case {
    std::string typed, path;
  };
  // Surrounding blanks are trimmed and a trailing slash is added unless one is already there; an
  // all-blank entry gives an empty path, and a relative path stays relative.
  for (const Case& c : {Case{"  /Data/Kal  ", "/Data/Kal/"}, Case{"/x/", "/x/"}, Case{"   ", ""},
                        Case{"rel", "rel/"}}) {
    EXPECT_EQ(store::NormalizeDataPath(c.typed), c.path) << c.typed;
  }
  EXPECT_TRUE(store::IsRemovablePath("/media/usb/2027/"));
  EXPECT_TRUE(store::IsRemovablePath("/mnt/floppy/"));
  // Only paths starting with /media or /mnt count as removable here; a mnt directory deeper in a
  // home directory does not.
  EXPECT_FALSE(store::IsRemovablePath("/home/me/mnt/"));
}

TEST_F(DataDirectory, RemovableMediaAskForTheDisk) {
  shell::startup.DataPath = empty.str();
  // A path under /mnt that does not exist makes the dialogue ask for a disk instead of reporting a
  // missing file at once.
  Headless("c/mnt/kal-test-none<Enter>");
  EXPECT_THROW(dialogue::CheckDataDirectory(platform::io::FileNotFound), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(8).substr(19), "INSERT NEW DATA DISK IN");
  EXPECT_EQ(ScreenRow(9).substr(19), "/mnt/kal-test-none/");

  // After the disk prompt, the remaining keys reach the not-found message and "q" quits.
  Headless("c/mnt/kal-test-none<Enter>x<Enter>q");
  dialogue::CheckDataDirectory(platform::io::FileNotFound);
  EXPECT_TRUE(shell::flags.QuitRequested);
  EXPECT_NE(ScreenText().find("DATAFILE NOT FOUND IN /mnt/kal-test-none/"), std::string::npos);
}

TEST_F(DataDirectory, ASwapTakesTheYearsLockAndKeepsItsOwnWhenRefused) {
  shell::startup.DataPath = leapYear.str();
  long holder = 0;
  // This process holds the leap year's lock before the swap starts.
  ASSERT_EQ(platform::LockYear(leapYear.str(), holder), platform::io::Ok);
  {
    // OtherWriter holds the common year's lock from another process, whose pid the refusal message
    // names.
    OtherWriter other(commonYear.str());
    commands::nav.SwapYear = true;
    auto& keys = Headless(commonYear.path().string() + "<Enter>q");
    dialogue::CheckDataDirectory(0);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    // The line wraps in the box: its parts are there.
    const std::string screen = ScreenText();
    EXPECT_NE(screen.find("is open in another kal"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(process " + std::to_string(other.pid()) + ")"), std::string::npos)
        << screen;
    EXPECT_EQ(platform::LockedYearPath(), leapYear.str());
    // A refused swap keeps both the old path and the old lock.
    EXPECT_EQ(shell::startup.DataPath, leapYear.str());
  }
  // Once the other is gone the swap goes through, and the lock moves with it.
  shell::flags.QuitRequested = false;
  commands::nav.SwapYear = true;
  Headless(commonYear.path().string() + "<Enter>");
  dialogue::CheckDataDirectory(0);
  EXPECT_EQ(shell::startup.DataPath, commonYear.str());
  EXPECT_EQ(platform::LockedYearPath(), commonYear.str());
  // Once the swap goes through, the new year's file is locked by this process and the old one is
  // held by no one.
  EXPECT_EQ(platform::YearLockHolder(commonYear.str() + "calendy.dat"), ::getpid());
  EXPECT_EQ(platform::YearLockHolder(leapYear.str() + "calendy.dat"), 0);
  // Releasing the lock here keeps it from surviving into later tests.
  platform::UnlockYear();
}

} // namespace
