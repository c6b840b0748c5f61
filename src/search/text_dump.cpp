/*
 * Writes search hits to caldump.txt in a user-chosen directory. AskDumpDirectory checks the typed
 * directory. OpenDump creates a uniquely named hidden file there and notes the free space.
 * DumpLine appends one line per hit slot and counts the bytes against that space. CloseDump
 * flushes, closes and renames the file to its final name, while DiscardDump deletes it instead.
 * The single DumpFile from Dump holds the file and both paths between these calls, so OpenDump
 * comes first and CloseDump or DiscardDump last.
 */
#include "search/text_dump.h"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "dialogue/disk_check.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/write_probe.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "store/own_files.h"

namespace search {
namespace {

constexpr int kMaxPathLength = 255;
// A directory needs more than 3072 free bytes to start a dump; DumpSpaceLeft holds 2048 bytes in
// reserve while it runs.
constexpr std::int64_t kLeastFreeToStart = 3072;
constexpr std::int64_t kLeastFreeToGoOn = 2048;
constexpr std::string_view kDumpName = "caldump.txt";

// The dump being written: its hidden temporary file and the name it takes when complete.
struct DumpFile {
  platform::TextFile file;
  std::string tempPath;
  std::string finalPath;
  std::string line; // reused for every line
};
// A function-local static: there is one dump at a time, made on first use.
DumpFile& Dump() {
  static DumpFile dump;
  return dump;
}

// The reason a typed directory cannot take the dump; empty when it can.
std::string DirectoryProblem(std::string& directory) {
  // The first character is checked before "~" is expanded, so "~/notes" passes here.
  if (directory.empty() || (directory[0] != '/' && directory[0] != '~')) {
    return "Must begin with / or ~";
  }
  // The slash is added before expansion, so "~/notes" becomes "~/notes/" and then the home
  // directory plus "notes/".
  if (directory.back() != '/') directory += '/';
  directory = platform::ExpandHome(directory);
  if (!platform::DirectoryExists(directory)) return "Disk not available in path";
  // When OwnFileAt gives a result for the dump's path, given the data path and the start-up file,
  // the dump would overwrite a file of the year, so the directory is refused.
  if (!store::OwnFileAt(directory + std::string(kDumpName), shell::startup.DataPath,
                        {shell::startup.ConfigFile})
           .empty()) {
    return "caldump.txt there is a file of the year";
  }
  const std::int64_t free = platform::FreeSpace(directory);
  // A negative free space means it could not be read, so the disk counts as unavailable.
  if (free < 0) return "Disk not available in path";
  // The test is <=, so exactly 3072 free bytes is refused too.
  if (free <= kLeastFreeToStart) return "Not enough disk space in path";
  if (platform::ProbeWritable(directory) != platform::io::Ok) return "Disk is write protected";
  return {};
}

// The error and the continue/abort question under the answer; true when the user gives up.
bool ShowDirectoryProblem(const std::string& problem) {
  platform::TextColor(colours::state.TextColour);
  platform::TextBackground(4);
  platform::WriteLn(problem);
  platform::TextColor(0);
  platform::TextBackground(3);
  platform::Write("<C>ontinue <A>bort the text_dump ");
  platform::TextColor(15);
  platform::TextBackground(colours::state.BookBackground);
  for (;;) {
    const char key = console::GetKey(console::KeyModeNormal);
    // A command pending from the key reader ends the question as an abort and marks a jump for the
    // search.
    if (!commands::nav.PendingCommand.empty()) {
      console::state.JumpPending = true;
      return true;
    }
    if (key == platform::key::Esc || key == 'A' || key == 'a') return true;
    if (key == platform::key::Enter || key == 'C' || key == 'c') {
      // On Continue, the data disk is checked again before the next attempt.
      dialogue::CheckDataDisk();
      return false;
    }
  }
}

void SetHelpRow(int screenRowBelow) { options.SearchHelpRow = screenRowBelow; }

} // namespace

void AskDumpDirectory(std::string& directory, bool& aborted) {
  aborted = false;
  dialogue::CheckDataDisk();
  for (;;) {
    const int firstRow = platform::WhereY();
    platform::TextColor(15);
    platform::TextBackground(colours::state.BookBackground);
    platform::WriteLn("Enter directory path to create textfile:");
    // The help row is the screen row three below the prompt line: window top plus cursor row minus
    // one, plus 3. After the answer it moves to the row under it.
    SetHelpRow(platform::CurrentWindow().y1 + platform::WhereY() - 1 + 3);
    directory.clear();
    console::PromptLine(directory, kMaxPathLength, console::state.InsertMode);
    SetHelpRow(platform::CurrentWindow().y1 + platform::WhereY() - 1);
    console::TrimBlanks(directory);
    directory = platform::Utf8OfCp437(directory); // typed in code page bytes, named in UTF-8
    dialogue::CheckDataDisk();
    // An empty answer or a pending command aborts with an empty directory.
    if (directory.empty() || !commands::nav.PendingCommand.empty()) {
      directory.clear();
      aborted = true;
      return;
    }
    // With a jump pending, the checks are skipped and the directory is returned as typed.
    const std::string problem = console::state.JumpPending ? "" : DirectoryProblem(directory);
    if (problem.empty()) return;
    aborted = ShowDirectoryProblem(problem);
    // The question, the answer, the error and the choice are blanked for the next try.
    platform::TextBackground(colours::state.BookBackground);
    const int lastRow = platform::WhereY();
    for (int row = firstRow; row <= lastRow; ++row) {
      platform::GotoXY(1, row);
      platform::ClrEol();
    }
    platform::GotoXY(1, firstRow);
    if (aborted) {
      directory.clear();
      return;
    }
  }
}

bool OpenDump(const std::string& directory) {
  DumpFile& dump = Dump();
  // Any earlier dump still open is closed and its temporary file deleted first.
  DiscardDump();
  // Free space is measured once, here; DumpSpaceLeft subtracts the bytes written since.
  run.DumpFreeSpace = platform::FreeSpace(directory);
  run.DumpBytes = 0;
  // A hidden name of this run: an interrupted search leaves no file named like a finished dump.
  static unsigned serial = 0;
  int code = platform::io::AlreadyExists;
  // Up to 100 names of the form ".caldump.txt.<pid>.<serial>" are tried while the name already
  // exists. The serial is static, so every try in this process gets a new number.
  for (int attempt = 0; attempt < 100 && code == platform::io::AlreadyExists; ++attempt) {
    dump.tempPath = directory + "." + std::string(kDumpName) + "." + std::to_string(getpid()) +
                    "." + std::to_string(++serial);
    code = platform::CreateExclusive(dump.tempPath);
  }
  if (code == platform::io::Ok) {
    code = dump.file.OpenAppend(dump.tempPath);
    // If opening for append fails, the empty file just created is deleted.
    if (code != platform::io::Ok) platform::DeleteFile(dump.tempPath);
  }
  if (code != platform::io::Ok) {
    dump.tempPath.clear();
    // Beside the start month, where the status panel and the list do not wipe it.
    const platform::WindowRect list = platform::CurrentWindow();
    // Writes into a one-row window at row 4 from column 20, then restores the list window.
    platform::Window(20, 4, platform::kScreenCols, 4);
    platform::TextColor(4);
    platform::Write("File path incorrect or Disk is write protected");
    platform::Window(list.x1, list.y1, list.x2, list.y2);
    platform::TextColor(15);
    return false;
  }
  dump.finalPath = directory + std::string(kDumpName);
  return true;
}

std::string DumpLineText(int year, int month, int day, std::string_view book,
                         std::string_view slot) {
  std::array<char, 16> date{};
  // Each field is taken modulo 100 and printed in two digits: month 6, day 5, year 1990 gives
  // "06/05/90".
  std::snprintf(date.data(), date.size(), "%02d/%02d/%02d", month % 100, day % 100, year % 100);
  std::string line(date.data());
  line += "     (";
  // The book name is cut to 7 characters.
  line += book.substr(0, 7);
  line += ")      ";
  line += slot;
  return line;
}

bool DumpSkipsSlot(std::string_view slot) {
  static const std::string kLoneStar = "*" + std::string(49, ' ');
  // Skipped slots: "-1" with 48 blanks, "*" with 49 blanks, and any all-blank or empty slot.
  return slot == std::string_view("-1" + std::string(48, ' ')) || slot == kLoneStar ||
         slot.find_first_not_of(' ') == std::string_view::npos;
}

int DumpLine(int month, int day, std::string_view slot) {
  DumpFile& dump = Dump();
  // Without an open dump this returns FileNotOpen; a skipped slot returns Ok and writes nothing.
  if (!dump.file.IsOpen()) return platform::io::FileNotOpen;
  if (DumpSkipsSlot(slot)) return platform::io::Ok;
  dump.line = DumpLineText(shell::startup.DataYear, month, day, commands::nav.FileKind, slot);
  const std::size_t length = dump.line.size();
  dump.line += "\r\n";
  // ExportMode 2 double-spaces the dump.
  if (options.ExportMode == 2) dump.line += "\r\n";
  const int code = dump.file.Write(dump.line);
  // The count adds 10 to the length without line ends. For example, a 7-character book and a
  // 50-byte slot give 78 + 10 = 88.
  run.DumpBytes += static_cast<std::int64_t>(length) + 10;
  return code;
}

int CloseDump() {
  DumpFile& dump = Dump();
  if (!dump.file.IsOpen()) return platform::io::Ok;
  // Close is always attempted, but a flush error takes precedence over the close result.
  int code = dump.file.Flush();
  const int closed = dump.file.Close();
  if (code == platform::io::Ok) code = closed;
  // The file is renamed only after both flush and close succeeded.
  if (code == platform::io::Ok) code = platform::RenameFile(dump.tempPath, dump.finalPath);
  if (code != platform::io::Ok) {
    DiscardDump();
    return code;
  }
  // The temporary path is cleared so a later DiscardDump cannot delete the renamed file.
  dump.tempPath.clear();
  // The directory is finalPath without "caldump.txt"; syncing it makes the rename last on disk,
  // and its result is returned.
  return platform::SyncDirectory(
      dump.finalPath.substr(0, dump.finalPath.size() - kDumpName.size()));
}

void DiscardDump() {
  DumpFile& dump = Dump();
  if (dump.file.IsOpen()) dump.file.Close();
  if (!dump.tempPath.empty()) platform::DeleteFile(dump.tempPath);
  dump.tempPath.clear();
}

bool DumpOpen() { return Dump().file.IsOpen(); }

// For example, 10000 bytes free at open and 3000 written leave 10000 - 3000 - 2048 = 4952.
std::int64_t DumpSpaceLeft() { return run.DumpFreeSpace - run.DumpBytes - kLeastFreeToGoOn; }

} // namespace search
