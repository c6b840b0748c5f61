/*
 * Confirms the data disk before file work. CheckDataDisk reads the year from the directory that
 * PrepareDiskCheckFile copied from DataPath. It rings and asks until that year matches DataYear,
 * or until the user aborts, which ends the program. AskContinueAbort prompts in white on red and
 * returns the key.
 */
#include "dialogue/disk_check.h"

#include <string>

#include "dialogue/program_end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/disk_check_state.h"
#include "state/shell_state.h"
#include "store/data_path.h"
#include "store/data_year.h"

namespace dialogue {

void PrepareDiskCheckFile() { diskCheck.DiskCheckDirectory = shell::startup.DataPath; }

void CheckDataDisk() {
  for (;;) {
    int year = 0;
    // A failed read counts as a wrong disk, just like a different year.
    if (store::ReadDataYear(diskCheck.DiskCheckDirectory, year) == 0 &&
        year == shell::startup.DataYear)
      return;
    platform::Bell();
    platform::WriteLn();
    platform::WriteLn("INCORRECT OR NO DISK IN DRIVE");
    platform::WriteLn("IT IS IMPORTANT THAT PATH " + store::ShownPath(shell::startup.DataPath));
    platform::WriteLn(" MUST CONTAIN DISK FOR " + std::to_string(shell::startup.DataYear));
    const char key = AskContinueAbort();
    if (key == 'A' || key == 'a') {
      platform::ClrScr();
      EndProgram(0);
    }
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
    // Extended keys send 0 and then a scan code; both bytes are dropped.
    if (key == 0) {
      platform::ReadKey();
      continue;
    }
    if (key == platform::key::Enter || key == platform::key::Esc || key == 'A' || key == 'C' ||
        key == 'a' || key == 'c') {
      break;
    }
  }
  platform::TextAttr = kept;
  return key;
}

} // namespace dialogue
