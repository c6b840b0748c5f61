/*
 * Repeats a check until the data directory holds the start-up year. CheckDataDisk reads the year
 * from its own copy of the directory, bound by PrepareDiskCheckFile. On a read failure or a
 * different year, it rings, names the path and the year, and lets the user retry or end the
 * program. PrepareDiskCheckFile must run again whenever startup.DataPath changes.
 */
#include "shell/disk_check.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/data_path.h"
#include "shell/data_year.h"
#include "shell/program_end.h"
#include "shell/state.h"

namespace shell {

namespace {
// The directory the check reads, bound again whenever the data directory may have changed.
std::string& DiskCheckDirectory() {
  // "./" until PrepareDiskCheckFile first binds the data path.
  static std::string directory = "./";
  return directory;
}
} // namespace

void PrepareDiskCheckFile() { DiskCheckDirectory() = startup.DataPath; }

void CheckDataDisk() {
  for (;;) {
    int year = 0;
    // A nonzero result or a different year leads to the warning.
    if (ReadDataYear(DiskCheckDirectory(), year) == 0 && year == startup.DataYear) return;
    platform::Bell();
    platform::WriteLn();
    platform::WriteLn("INCORRECT OR NO DISK IN DRIVE");
    platform::WriteLn("IT IS IMPORTANT THAT PATH " + ShownPath(startup.DataPath));
    platform::WriteLn(" MUST CONTAIN DISK FOR " + std::to_string(startup.DataYear));
    const char key = AskContinueAbort();
    // Only A or a ends the program; Enter, Esc, C and c try again.
    if (key == 'A' || key == 'a') {
      platform::ClrScr();
      EndProgram(0);
    }
    // The directory is bound again, so a data path changed meanwhile is used on the next read.
    PrepareDiskCheckFile();
  }
}

char AskContinueAbort() {
  const std::uint8_t kept = platform::TextAttr;
  platform::TextColor(15);
  platform::TextBackground(4);
  platform::WriteLn("PRESS <C>ontinue <A>abort");
  char key = 0;
  for (;;) {
    key = platform::ReadKey();
    // A zero byte starts an extended key; its second byte is read and dropped.
    if (key == 0) {
      platform::ReadKey();
      continue;
    }
    if (key == platform::key::Enter || key == platform::key::Esc || key == 'A' || key == 'C' ||
        key == 'a' || key == 'c') {
      break;
    }
  }
  // The colour attribute saved on entry is restored.
  platform::TextAttr = kept;
  return key;
}

} // namespace shell
