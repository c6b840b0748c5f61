#include "store/day_page_io.h"

#include <string>

#include "commands/navigation_state.h"
#include "console/write_probe.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/data_path.h"
#include "shell/data_year.h"
#include "shell/disk_check.h"
#include "shell/program_end.h"
#include "shell/state.h"
#include "store/day_page.h"
#include "store/record_journal.h"
#include "store/record_layout.h"

namespace store {

namespace {

const char* const kDeleteMark = "delete";

std::string DayFilePath() {
  return shell::startup.DataPath + DataFileName(commands::nav.FileNumber);
}

void WaitAnyKey() {
  if (platform::ReadKey() == 0) platform::ReadKey();
}

bool IsAbort(char key) { return key == 'A' || key == 'a'; }

void WriteNotUpdatedLines() {
  platform::WriteLn("This session not updated completely");
  platform::WriteLn("INDEX, not damaged, may however be not updated");
  platform::WriteLn("for this session");
}

[[noreturn]] void CannotContinue() {
  platform::ClrScr();
  platform::WriteLn("CAN'T CONTINUE");
  shell::flags.EndReason = "CAN'T CONTINUE: cannot read " + DayFilePath() + "\n";
  shell::EndProgram(0);
}

void TakeNewOrder(const std::array<std::string, 13>& ordered, int emitted);

// Applies deletions and the pending move: the entries in the order they are to be stored.
int NewEntryOrder(std::array<std::string, 13>& ordered) {
  DayPageData& page = DayPage;
  for (int i = 1; i <= page.count; ++i) {
    if (page.entries[static_cast<std::size_t>(i)] == EndMarker) {
      page.entries[static_cast<std::size_t>(i)] = EscapedMarker;
    }
  }
  const int count = page.count;
  const int source = page.moveSource >= 1 && page.moveSource <= count ? page.moveSource : 0;
  const int target = source != 0 ? page.moveTarget : 0;
  const int last = count + (source != 0 && target == count + 1 ? 1 : 0);
  int emitted = 0;
  auto emit = [&](const std::string& entry) {
    if (emitted < kMaxEntries) ordered[static_cast<std::size_t>(++emitted)] = entry;
  };
  for (int i = 1; i <= last; ++i) {
    if (i == target) emit(page.entries[static_cast<std::size_t>(source)]);
    if (i == count + 1 || i == source) continue;
    const std::string& entry = page.entries[static_cast<std::size_t>(i)];
    if (entry != kDeleteMark) emit(entry);
  }
  return emitted;
}

// The directory must take a write before the record is touched. False when the user gave up
// this page's changes (the page then shows what the file holds).
bool DataDirectoryWritable() {
  platform::ClrScr();
  for (;;) {
    const int probe = console::ProbeWritable(shell::startup.DataPath);
    if (probe == platform::io::Ok) return true;
    if (probe == platform::io::WriteProtected) {
      platform::WriteLn("path " + shell::ShownPath(shell::startup.DataPath));
      platform::WriteLn("disk is write protected");
    } else {
      platform::WriteLn("Can't access data");
      platform::WriteLn("This session not completly written to disk");
    }
    platform::WriteLn("If you choose <A> then you your data will not be updated");
    platform::WriteLn("to disk");
    if (IsAbort(shell::AskContinueAbort())) {
      platform::ClrScr();
      shell::flags.PageModified = false;
      LoadDayPage();
      return false;
    }
    platform::ClrScr();
    shell::CheckDataDisk();
    platform::ClrScr();
  }
}

void OpenForSaving(platform::RecordFile& file) {
  for (;;) {
    if (file.Open(DayFilePath(), true) == platform::io::Ok) return;
    platform::WriteLn("CAN'T FIND DATA");
    const bool abort = IsAbort(shell::AskContinueAbort());
    platform::ClrScr();
    if (abort) {
      WriteNotUpdatedLines();
      platform::WriteLn("PRESS ANY KEY TO EXIT");
      WaitAnyKey();
      shell::EndProgram(0);
    }
  }
}

} // namespace

int ReadDayPage() {
  platform::RecordFile file;
  int rc = file.Open(DayFilePath(), false);
  if (rc != platform::io::Ok) return rc;
  std::string record(kRecordSize, ' ');
  // A file too short for the record is as unusable as a missing one.
  rc = commands::nav.TargetDay < 1 ? platform::io::ReadError
                                   : file.Seek(commands::nav.TargetDay - 1);
  if (rc == platform::io::Ok) rc = file.Read(record.data());
  file.Close();
  if (rc != platform::io::Ok) return rc;
  DecodeRecord(record, DayPage.header, DayPage.count, DayPage.entries);
  return platform::io::Ok;
}

void LoadDayPage() {
  if (ReadDayPage() != platform::io::Ok) CannotContinue();
  shell::flags.FirstPageLoad = false;
}

void SaveDayPage() {
  if (!DataDirectoryWritable()) return;

  DayPageData& page = DayPage;
  std::array<std::string, 13> ordered;
  const int emitted = NewEntryOrder(ordered);
  const std::string record = EncodeRecord(page.header, emitted, ordered);

  for (;;) {
    platform::RecordFile file;
    OpenForSaving(file);
    // The record must be on the disk, whole, before the next command is read.
    const int rc = WriteRecordSafely(file, shell::startup.DataPath, commands::nav.FileNumber,
                                     commands::nav.TargetDay, record);
    if (rc == platform::io::Ok) break;
    if (rc == platform::io::WriteProtected) {
      file.Close();
      platform::ClrScr();
      platform::WriteLn("DISK IS WRITE PROTECTED");
      platform::WriteLn();
      platform::WriteLn("UN-WRITE-PROTECT");
      platform::WriteLn("    AND");
      const bool abort = IsAbort(shell::AskContinueAbort());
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
        WaitAnyKey();
        platform::ClrScr();
        shell::EndProgram(0);
      }
      shell::CheckDataDisk();
      continue;
    }
    platform::ClrScr();
    platform::WriteLn("CANNOT CONTINUE");
    WriteNotUpdatedLines();
    platform::WriteLn("PRESS AN KEY TO EXIT");
    WaitAnyKey();
    shell::flags.QuitRequested = true;
    file.Close();
    shell::flags.PageModified = false;
    return;
  }

  TakeNewOrder(ordered, emitted);
}

bool SaveDayPageQuietly() {
  int year = 0;
  if (shell::ReadDataYear(shell::startup.DataPath, year) != platform::io::Ok ||
      year != shell::startup.DataYear || commands::nav.TargetDay < 1) {
    return false;
  }
  std::array<std::string, 13> ordered;
  const int emitted = NewEntryOrder(ordered);
  const std::string record = EncodeRecord(DayPage.header, emitted, ordered);
  platform::RecordFile file;
  int rc = file.Open(DayFilePath(), true);
  if (rc == platform::io::Ok) {
    rc = WriteRecordSafely(file, shell::startup.DataPath, commands::nav.FileNumber,
                           commands::nav.TargetDay, record);
  }
  if (rc != platform::io::Ok) return false;
  TakeNewOrder(ordered, emitted);
  return true;
}

namespace {
void TakeNewOrder(const std::array<std::string, 13>& ordered, int emitted) {
  DayPageData& page = DayPage;
  shell::flags.PageModified = false;
  for (int i = 1; i < static_cast<int>(page.entries.size()); ++i) {
    page.entries[static_cast<std::size_t>(i)] =
        i <= emitted ? ordered[static_cast<std::size_t>(i)] : std::string();
  }
  page.count = emitted;
  // The move is in the file now; it must not be applied a second time.
  page.moveSource = 0;
  page.moveTarget = 0;
}
} // namespace

} // namespace store
