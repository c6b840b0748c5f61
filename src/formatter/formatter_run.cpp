/*
 * Drives the interactive format in a fixed order: title screen, confirmation sentence, the
 * directory checks, the year and moving-holiday dialogues, a last chance to abandon, then the
 * writes. Every end passes through ExitProcedure, which restores the console. RunOutcome carries a
 * nonzero code and a report only for run-time errors and signals. Refusals, user exits and plain
 * write failures return code 0. The gathered calendar and holidays are kept in the shared state
 * object between the dialogue and the writes.
 */
#include "formatter/formatter_run.h"

#include "console/cursor.h"
#include "console/text_routines.h"
#include "console/vsk_prompt_line.h"
#include "formatter/calendar_file.h"
#include "formatter/directory_checks.h"
#include "formatter/vsk_screens.h"
#include "formatter/year_dialogue.h"
#include "formatter/year_files.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/formatter_state.h"

namespace formatter {

using namespace platform;

namespace {

// The typed answer is compared after trimming and lowering both sides. On a match, the lowered
// sentence is what is stored.
constexpr const char* kSentence = "I am sure I want to run this program to reformat calendar";

// One dot per record; the screen is handed to the terminal once a month, and only the
// changed cells travel.
class ScreenDots : public FormatProgress {
public:
  // One dot is written per record, and it reaches the terminal only at each month's flush.
  void RecordBuilt() override { Write('.'); }
  void MonthDone() override { Flush(); }
};

// Refusals and user choices end here, with exit code 0 and no report.
RunOutcome Stop() {
  ExitProcedure();
  return {};
}

RunOutcome RunTimeStop(const WriteResult& failure) {
  ExitProcedure();
  // The exit code is the failure's own code. For example, code 5 gives "VSK: run-time error 5
  // closing displcal.dat".
  return {failure.code, "VSK: run-time error " + std::to_string(failure.code) + " " + failure.what};
}

// Stopped by a signal amid the writing: the year may be incomplete, so the run ends as a
// failure, with the shell's code for a program ended by that signal.
RunOutcome SignalStop(const WriteResult& stop) {
  ShowWritingStopped();
  ExitProcedure();
  // Signal 2, for example, gives exit code 130.
  return {128 + stop.code, "VSK: stopped by signal " + std::to_string(stop.code) + " while " +
                               stop.what + "; formatting not done"};
}

// A failed write: reported on screen, then an orderly stop; an I/O error ends the run.
RunOutcome FailedStep(const WriteResult& failure) {
  if (failure.kind == WriteResult::RunTimeError) return RunTimeStop(failure);
  if (failure.kind == WriteResult::Stopped) return SignalStop(failure);
  // Any other failure kind shows the file-write screen and ends with code 0.
  ShowFileWriteError();
  return Stop();
}

void ShowProbeRefusal(ProbeResult probe) {
  // CannotDelete prints one line without clearing the screen. CannotCreate gets the
  // write-protected screen.
  if (probe == ProbeResult::CannotDelete) {
    WriteLn("write error");
    return;
  }
  ClrScr();
  Bell();
  WriteLn();
  WriteLn("Disk path containing VSK.exe is probably");
  WriteLn("write-protected....");
  WriteLn("check disk and re-run VSK");
}

void ShowLinkRefusal(const std::string& name) {
  ClrScr();
  Bell();
  WriteLn();
  WriteLn(name + " in this directory is a symbolic link.");
  WriteLn("VSK writes year files only as themselves:");
  WriteLn("remove the link and re-run VSK");
}

void ShowYearOpenRefusal(long holder) {
  ClrScr();
  Bell();
  WriteLn();
  WriteLn("The year in this directory is open in kal" +
          (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) + ".");
  WriteLn("Quit that kal and re-run VSK");
}

void ShowSpaceRefusal() {
  ClrScr();
  Bell();
  WriteLn();
  WriteLn("You must have at least 600k of free disk space!");
  WriteLn("Check DIR for free disk space");
  WriteLn("Also, run VSK from it's own directory");
  WriteLn("CHECK MANUAL INSTALLATION for details");
  WriteLn("re-run VSK");
}

void ShowCalendarStep() {
  ClrScr();
  GotoXY(20, 10);
  WriteLn("creating screen display file");
  Write(" for calendar program (datafile is displcal.dat)");
  Flush();
}

} // namespace

// The answer is taken by value, so trimming it leaves the caller's string as it was.
bool IsConfirmation(std::string answer) {
  console::TrimLower(answer);
  return answer == console::LowerCopy(kSentence);
}

void ExitProcedure() {
  console::SetCursor(true);
  Window(1, 1, kScreenCols, kScreenRows);
  TextColor(15);
  TextBackground(0);
  GotoXY(1, 10);
  Flush();
}

RunOutcome RunFormatter(const std::string& dir) {
  console::SetCursor(false);
  // Saved before any screen is drawn. It is restored only on the two ShowFinalScreen paths.
  state.SavedTextAttr = TextAttr;

  ShowTitleScreen();
  const char choice = WaitForChoice("CcQq");
  // Any choice other than Q or q goes on to the warning screen.
  if (choice == 'Q' || choice == 'q') {
    ShowSessionOver(false);
    return Stop();
  }

  ShowWarningScreen();
  std::string answer;
  console::VskPromptLine(answer, 80, console::state.InsertMode);
  // The answer is reduced to either the lowered sentence or "no", so a mismatch and a typed "no"
  // end the run alike.
  state.Answer = IsConfirmation(answer) ? console::LowerCopy(kSentence) : "no";
  if (state.Answer == "no") {
    ShowFinalScreen(false);
    TextAttr = state.SavedTextAttr;
    return Stop();
  }

  // Each check runs only when the earlier ones passed. The probe file is therefore created only
  // after the link and lock checks, and the space check comes last.
  if (const std::string linked = LinkedYearFile(dir); !linked.empty()) {
    ShowLinkRefusal(linked);
    return Stop();
  }
  // holder is filled by YearOpenInKal. When it stays 0, the refusal shows no process number.
  if (long holder = 0; YearOpenInKal(dir, holder)) {
    ShowYearOpenRefusal(holder);
    return Stop();
  }
  if (const ProbeResult probe = ProbeDirectory(dir); probe != ProbeResult::Writable) {
    ShowProbeRefusal(probe);
    return Stop();
  }
  if (!EnoughFreeSpace(dir)) {
    ShowSpaceRefusal();
    return Stop();
  }

  if (!AskYear(state.Calendar)) {
    ClrScr(); // no message: the user asked to leave
    return Stop();
  }
  // The table is rebuilt on every run, fixed holidays dated and moving ones at 0, before the
  // dialogue fills in the moving dates.
  state.Holidays = FreshHolidayTable();
  AskMovingHolidays(state.Holidays);

  ShowLastChanceScreen();
  const char last = WaitForChoice("AaCc");
  // Abandoning here comes after every question has been answered but before any file is written.
  if (last == 'A' || last == 'a') {
    ShowSessionOver(true);
    return Stop();
  }
  GotoXY(1, 18);
  Write("CREATING YOUR DATA FILES");
  ScreenDots dots;
  // The year files come first. Any failure stops the run before displcal.dat is written.
  if (WriteResult r = WriteYearFiles(dir, state.Calendar, state.Holidays, dots); !r.ok()) {
    return FailedStep(r);
  }
  WriteLn();

  ShowCalendarStep();
  // A stop found between steps goes through FailedStep just as a failed write does.
  if (WriteResult r = CheckForStop(); !r.ok()) return FailedStep(r);
  if (WriteResult r = WriteCalendarFile(dir, state.Calendar); !r.ok()) return FailedStep(r);
  if (WriteResult r = CheckForStop(); !r.ok()) return FailedStep(r);
  if (WriteResult r = CreateIndexFiles(dir); !r.ok()) return FailedStep(r);
  // The directory is synced only after every file has been created, so all their names reach the
  // disk, and FinishYear follows.
  if (WriteResult r = SyncDirectoryEntries(dir); !r.ok()) return FailedStep(r);
  if (WriteResult r = FinishYear(dir); !r.ok()) return FailedStep(r);
  if (WriteResult r = CheckForStop(); !r.ok()) return FailedStep(r);

  ShowFinalScreen(true);
  TextAttr = state.SavedTextAttr;
  return Stop();
}

} // namespace formatter
