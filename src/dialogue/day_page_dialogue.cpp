/*
 * Loads the current day page or ends the program, and saves it with recovery questions when the
 * disk fails. A save first probes that the data directory takes a write, encodes the page and
 * clears the mark that the indexes match the pages. It then opens the day file and writes the
 * record, retrying after the user puts the disk right. Aborting a save ends the program, except
 * that aborting the first probe drops the page's changes and reloads the page. An error other than
 * write protection also drops the changes, and asks the program to quit.
 */
#include "dialogue/day_page_dialogue.h"

#include <string>

#include "dialogue/disk_check.h"
#include "dialogue/program_end.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/write_probe.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/data_path.h"
#include "store/day_page_io.h"
#include "store/index_mark.h"
#include "store/record_journal.h"

namespace dialogue {

namespace {

bool IsAbort(char key) { return key == 'A' || key == 'a'; }

void WriteNotUpdatedLines() {
  platform::WriteLn("This session not updated completely");
  platform::WriteLn("INDEX, not damaged, may however be not updated");
  platform::WriteLn("for this session");
}

[[noreturn]] void CannotContinue() {
  platform::ClrScr();
  platform::WriteLn("CAN'T CONTINUE");
  // The reason names the day file that could not be read.
  shell::flags.EndReason = "CAN'T CONTINUE: cannot read " + store::DayFilePath() + "\n";
  EndProgram(0);
}

// The directory must take a write before the record is touched. False when the user gave up
// this page's changes (the page then shows what the file holds).
bool DataDirectoryWritable() {
  platform::ClrScr();
  for (;;) {
    const int probe = platform::ProbeWritable(shell::startup.DataPath);
    if (probe == platform::io::Ok) return true;
    if (probe == platform::io::WriteProtected) {
      platform::WriteLn("path " + store::ShownPath(shell::startup.DataPath));
      platform::WriteLn("disk is write protected");
    } else {
      platform::WriteLn("Can't access data");
      platform::WriteLn("This session not completly written to disk");
    }
    platform::WriteLn("If you choose <A> then you your data will not be updated");
    platform::WriteLn("to disk");
    // Abort clears PageModified and rereads the page, so the screen shows the stored record;
    // Continue waits for the right disk and probes again.
    if (IsAbort(AskContinueAbort())) {
      platform::ClrScr();
      shell::flags.PageModified = false;
      LoadDayPage();
      return false;
    }
    platform::ClrScr();
    CheckDataDisk();
    platform::ClrScr();
  }
}

void OpenForSaving(platform::RecordFile& file) {
  for (;;) {
    // Opened for writing; each failure asks again, and Abort ends the program without writing.
    if (file.Open(store::DayFilePath(), true) == platform::io::Ok) return;
    platform::WriteLn("CAN'T FIND DATA");
    const bool abort = IsAbort(AskContinueAbort());
    platform::ClrScr();
    if (abort) {
      WriteNotUpdatedLines();
      platform::WriteLn("PRESS ANY KEY TO EXIT");
      platform::ReadWholeKey();
      EndProgram(0);
    }
  }
}

} // namespace

void LoadDayPage() {
  if (store::ReadDayPage() != platform::io::Ok) CannotContinue();
  shell::flags.FirstPageLoad = false;
}

void SaveDayPage() {
  if (!DataDirectoryWritable()) return;

  const store::PageRecord page = store::EncodeDayPage();
  // The page may change topic marks that reach the index file only later: the mark that the
  // indexes match the pages goes first.
  store::UnmarkIndexesCurrent(shell::startup.DataPath);

  for (;;) {
    // A fresh file object is made on each pass, so a retry after CheckDataDisk reopens the day
    // file.
    platform::RecordFile file;
    OpenForSaving(file);
    // The record must be on the disk, whole, before the next command is read.
    const int rc = store::WriteRecordSafely(file, shell::startup.DataPath, commands::nav.FileNumber,
                                            commands::nav.TargetDay, page.record);
    if (rc == platform::io::Ok) break;
    if (rc == platform::io::WriteProtected) {
      file.Close();
      platform::ClrScr();
      platform::WriteLn("DISK IS WRITE PROTECTED");
      platform::WriteLn();
      platform::WriteLn("UN-WRITE-PROTECT");
      platform::WriteLn("    AND");
      const bool abort = IsAbort(AskContinueAbort());
      platform::ClrScr();
      if (abort) {
        const char* lines[] = {"CRITICAL ERROR:", "This session not updated completely",
                               "INDEX, not damaged, may however be not updated", "for this session",
                               "PRESS ANY KEY NOW TO EXIT"};
        int row = 10;
        for (const char* line : lines) {
          platform::GotoXY(20, row++);
          platform::Write(line);
        }
        platform::ReadWholeKey();
        platform::ClrScr();
        EndProgram(0);
      }
      // After Continue, the disk is checked against the data year before the open and the write
      // are tried again.
      CheckDataDisk();
      continue;
    }
    // Any other write error ends the save: the page's changes are dropped and QuitRequested is set
    // for the caller.
    platform::ClrScr();
    platform::WriteLn("CANNOT CONTINUE");
    WriteNotUpdatedLines();
    platform::WriteLn("PRESS AN KEY TO EXIT");
    platform::ReadWholeKey();
    shell::flags.QuitRequested = true;
    file.Close();
    shell::flags.PageModified = false;
    return;
  }

  // Reached only after the record has been written.
  store::TakeStoredOrder(page);
}

} // namespace dialogue
