/*
 * Reads calnew2.cfg, whose first line is the data path and second the colour choice, and runs the
 * dialogue when the file is missing or bad, or when the dialogue is forced. The dialogue asks for
 * a new path unless only the colour line is missing, then asks for the colour, and writes both
 * lines back. A failed write there ends the program. WriteStartupConfig reports a failed later
 * update, and ends the program only before the first day page is loaded.
 */
#include "dialogue/startup_dialogue.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "dialogue/program_end.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/shell_state.h"
#include "store/config_lookup.h"
#include "store/data_path.h"
#include "store/startup_config.h"

namespace dialogue {

namespace {

char WaitForOneOf(std::string_view accepted) {
  for (;;) {
    const char key = platform::ReadWholeKey();
    if (key != 0 && accepted.find(key) != std::string_view::npos) return key;
  }
}

} // namespace

void ReadStartupConfig(std::string& dataPath, bool forceDialog) {
  shell::startup.ColourDisplay = true;
  int stage = 0;
  std::vector<std::string> lines;
  const bool opened = store::ReadStartupConfigLines(lines);
  bool good = opened && !lines.empty();
  // A path with control bytes, or too long to keep whole, makes the file bad.
  const std::string problem = good ? store::DataPathProblem(lines[0]) : std::string();
  if (!problem.empty()) good = false;
  if (good) {
    dataPath = store::NormalizeDataPath(lines[0]);
    // A first line that normalises to nothing means the current directory.
    if (dataPath.empty()) dataPath = "./";
    stage = 1;
    if (lines.size() < 2) {
      good = false;
    } else {
      stage = 2;
      // Colour stays on only when the second line is exactly c: the first five characters of c are
      // c, but those of colour are colou.
      if (lines[1].substr(0, 5) != "c") shell::startup.ColourDisplay = false;
    }
  } else {
    dataPath = "./";
  }
  if (!good || forceDialog) ConfigDialog(good ? 0 : stage, good, dataPath, problem);
}

void ConfigDialog(int stage, bool fileWasGood, std::string& dataPath, const std::string& problem) {
  platform::Window(20, 8, 80, 18);
  platform::TextColor(15);
  platform::TextBackground(1);
  if (stage != 1) {
    platform::ClrScr();
    platform::WriteLn();
    if (fileWasGood) {
      platform::WriteLn("Default directory is " + store::ShownPath(dataPath));
    } else {
      if (problem.empty()) {
        platform::WriteLn(std::string("calnew2.cfg startup file not found in ") +
                          "current directory");
      } else {
        platform::WriteLn(problem + " in calnew2.cfg");
      }
      platform::WriteLn();
      platform::WriteLn("data-file startup default is " + store::ShownPath(dataPath));
      shell::startup.ConfigInvalid = true;
    }
    platform::Write("<C>reate calnew2config       <E>xit Kalmote");
    // Enter goes on like C.
    const char key = WaitForOneOf("\rCcEe");
    if (key == 'E' || key == 'e') {
      shell::flags.CleanExit = true;
      dialogue::EndProgram(0);
    }
    // Blanks the question line before the path prompt.
    platform::GotoXY(1, platform::WhereY());
    platform::Write(std::string(48, ' '));
    platform::GotoXY(1, platform::WhereY());
    platform::WriteLn();
    platform::WriteLn("Enter new full directory path");
    platform::Write("for data-files during startup: ");
    std::string typed;
    console::PromptLine(typed, store::kMaxPathLength, console::state.InsertMode);
    const std::string answer = store::TypedDataPath(typed);
    // A refused answer keeps the current path, and an empty answer keeps it too.
    if (const std::string refused = store::DataPathProblem(answer); !refused.empty()) {
      platform::WriteLn(refused + "; " + store::ShownPath(dataPath) + " is kept");
    } else if (!answer.empty()) {
      dataPath = answer;
    }
  } else {
    platform::WriteLn("Update color:");
  }
  platform::WriteLn("Do You wish program to be in");
  platform::WriteLn("<C>olor or <M>onochrome (press c or m)");
  const char key = WaitForOneOf("\rCcMm");
  shell::startup.ColourDisplay = key == 'C' || key == 'c';
  // Written as the two CRLF-ended lines that ReadStartupConfig reads, such as ./ followed by m.
  const std::string text = dataPath + "\r\n" + (shell::startup.ColourDisplay ? "c" : "m") + "\r\n";
  store::MakeConfigDirectory(shell::startup.ConfigFile);
  store::ReleaseStartupConfig();
  if (platform::WriteFileReplacing(shell::startup.ConfigFile, text) != platform::io::Ok) {
    platform::ClrScr();
    platform::WriteLn("Disk containing Kalmote.exe");
    platform::WriteLn("Write-protected or disk full");
    platform::WriteLn("PRESS ANY KEY TO EXIT");
    platform::ReadWholeKey();
    dialogue::EndProgram(0);
  }
  // Set only once the file has been written.
  shell::startup.ConfiguredDataPath = dataPath;
}

void WriteStartupConfig() {
  if (store::WriteStartupConfigFile() == platform::io::Ok) return;
  platform::ClrScr();
  platform::TextColor(15);
  platform::TextBackground(4);
  platform::WriteLn("File write error Unable to update colors");
  platform::WriteLn("1. YOU MUST BE IN DIRECTORY CONTAINING kal.exe");
  platform::WriteLn("   When you run this program");
  platform::WriteLn("2. Disk containing kal.exe");
  platform::WriteLn("   Must not be write protected");
  platform::WriteLn();
  platform::WriteLn("Press any key to continue");
  platform::ReadWholeKey();
  // FirstPageLoad stays true until LoadDayPage first succeeds, so only a failure before the first
  // page ends the program.
  if (shell::flags.FirstPageLoad) dialogue::EndProgram(0);
}

} // namespace dialogue
