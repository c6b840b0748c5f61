#include "dialogue/data_directory.h"

#include <string>

#include "console/line_editor.h"
#include "dialogue/disk_check.h"
#include "dialogue/year_guard.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/write_probe.h"
#include "platform/year_lock.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/data_path.h"
#include "store/data_year.h"
#include "store/date_tables.h"
#include "store/leap_change.h"
#include "store/record_layout.h"
#include "store/year_directory.h"
#include "store/year_recovery.h"

namespace dialogue {

namespace {

void WaitForEnter() {
  while (platform::ReadWholeKey() != platform::key::Enter) {
  }
}

int OpenDataFile(const std::string& directory) {
  platform::RecordFile file;
  const int rc = file.Open(directory + store::DataFileName(1), false);
  file.Close();
  return rc;
}

// A candidate refused after its lock was taken hands the lock back to the year in use.
void KeepYearOf(const std::string& dataPath) {
  if (platform::LockedYearPath().empty() || platform::LockedYearPath() == dataPath) return;
  long holder = 0;
  platform::LockYear(dataPath, holder);
}

YearFormatter& Formatter() {
  static YearFormatter format = nullptr;
  return format;
}

// The year a directory without one may be formatted for: the year it is named by, else this
// year. 0 when nothing is to be offered: no formatter, or a directory holding any of a year's
// files (it is never formatted over).
int YearToOffer(const std::string& directory) {
  if (Formatter() == nullptr) return 0;
  const int named = store::YearOfDirectoryName(directory);
  const int year = named != 0 ? named : platform::Now().year;
  const store::YearDirectory found = store::CheckYearDirectory(directory, year);
  const bool empty =
      found.state == store::YearState::Missing ||
      (found.state == store::YearState::NotAYear && platform::DirectoryExists(directory));
  return empty ? year : 0;
}

void ShowDirectoryBox() {
  platform::TextColor(15);
  platform::TextBackground(1);
  platform::Window(20, 8, 80, 18);
}

} // namespace

void InstallYearFormatter(YearFormatter format) { Formatter() = format; }

void CheckDataDirectory(int errorCode) {
  std::string candidate = shell::startup.DataPath;
  const int rememberedLeap = shell::startup.LeapFlag;
  platform::Window(20, 8, 80, 18);
  platform::TextBackground(0);
  platform::GotoXY(1, 3);
  bool quitting = false;
  long holder = 0;
  store::YearFault fault; // why the candidate's year cannot be used, though it names one
  auto& nav = commands::nav;

  do {
    dialogue::PrepareDiskCheckFile();
    ShowDirectoryBox();
    if (nav.SwapYear) platform::ClrScr();
    bool formatted = false;
    if (errorCode != 0) {
      platform::ClrScr();
      int offered = 0;
      if (fault.any()) {
        platform::WriteLn(fault.title + ": " + store::ShownPath(candidate) + fault.file);
        platform::WriteLn(fault.reason);
        fault = {};
      } else if (errorCode == platform::io::LockViolation) {
        platform::WriteLn("The year in " + store::ShownPath(candidate));
        platform::WriteLn(HeldByText(holder));
      } else if (errorCode == platform::io::WriteProtected ||
                 errorCode == platform::io::WriteError) {
        platform::WriteLn(store::ShownPath(candidate) + "is write protected");
      } else {
        platform::WriteLn("DATAFILE NOT FOUND IN " + store::ShownPath(candidate));
        offered = YearToOffer(candidate);
      }
      if (offered != 0) {
        platform::WriteLn("<F>ormat " + std::to_string(offered) +
                          " here, <C>ontinue or <Q>uit? (press F, C or Q)");
      } else {
        platform::WriteLn("<C>ontinue or <Q>uit program? (press C or Q)");
      }
      platform::WriteLn("                     (It's A-ok to quit here)");
      const char key = platform::ReadWholeKey();
      if (key == 'Q' || key == 'q') {
        shell::flags.QuitRequested = true;
        shell::flags.CleanExit = true;
        quitting = true;
      } else if (offered != 0 && (key == 'F' || key == 'f')) {
        platform::ClrScr();
        platform::WriteLn("Formatting " + std::to_string(offered) + " in " +
                          store::ShownPath(candidate));
        platform::Flush();
        std::string failure;
        formatted = Formatter()(candidate, offered, failure);
        if (formatted) {
          errorCode = OpenDataFile(candidate);
        } else {
          platform::WriteLn(store::ShownPath(failure));
        }
      }
    }
    if (!quitting && !formatted && (errorCode != 0 || nav.SwapYear)) {
      platform::WriteLn();
      platform::Write("Kalmote Data Directory");
      if (nav.SwapYear) {
        nav.SwapYear = false;
        platform::Write(" Swap:");
      }
      platform::WriteLn();
      platform::WriteLn("CURRENT PATH IS :" + store::ShownPath(shell::startup.DataPath));
      platform::Write("ENTER NEW FULL PATH: ");
      std::string typed;
      console::PromptLine(typed, store::kMaxPathLength, console::state.InsertMode);
      std::string answer = store::TypedDataPath(typed);
      if (answer.empty()) answer = shell::startup.DataPath;
      platform::ClrScr();
      if (store::IsRemovablePath(answer)) {
        platform::WriteLn("INSERT NEW DATA DISK IN ");
        platform::WriteLn(store::ShownPath(answer));
        platform::WriteLn("AND PRESS ENTER");
        WaitForEnter();
      }
      errorCode = OpenDataFile(answer);
      candidate = answer;
      platform::GotoXY(1, 3);
    }
    // The year is ours before the write probe puts a file into its directory.
    if (!quitting && errorCode == 0) errorCode = platform::LockYear(candidate, holder);
    if (!quitting && errorCode == 0) store::RecoverDataDirectory(candidate);
    if (!quitting && errorCode == 0) errorCode = platform::ProbeWritable(candidate);
    // A file too short for its first record, or one whose header holds no year, is no data
    // set: it is reported like a missing one and the user is asked again.
    int year = 0;
    if (!quitting && errorCode == 0) errorCode = store::ReadDataYear(candidate, year);
    // A year VSK did not finish, or halves of two years, fail at once, naming the file, not on
    // some later day.
    if (!quitting && errorCode == 0) fault = store::CheckWholeYear(candidate, year);
    if (fault.any()) errorCode = platform::io::ReadError;
    if (quitting || errorCode != 0) {
      KeepYearOf(shell::startup.DataPath);
      continue;
    }
    shell::startup.DataPath = candidate;
    shell::startup.DataYear = year;
    shell::startup.LeapFlag = store::LeapFlag(year);
    store::SetMonthLengths(shell::startup.LeapFlag);
    store::AdjustForLeapChange(rememberedLeap, shell::startup.LeapFlag);
    platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
    shell::startup.DataYearIsThisYear = shell::startup.DataYear == platform::Now().year;
    platform::TextColor(colours::state.TextColour);
    platform::TextBackground(colours::state.BookBackground);
    platform::GotoXY(1, 1);
  } while (errorCode != 0 && !shell::flags.QuitRequested);

  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  nav.SwapYear = false;
  dialogue::PrepareDiskCheckFile();
}

} // namespace dialogue
