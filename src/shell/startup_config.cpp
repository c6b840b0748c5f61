#include "shell/startup_config.h"

#include <string>
#include <vector>

#include "colours/colour_state.h"
#include "console/console_state.h"
#include "console/line_editor.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/config_lookup.h"
#include "shell/data_path.h"
#include "shell/program_end.h"
#include "shell/state.h"

namespace shell {

namespace {

// Every line of the file; false when it cannot be opened or read.
bool ReadConfigLines(std::vector<std::string>& lines) {
  platform::TextFile file;
  // The lines are appended to whatever the vector already holds; it is never cleared here.
  if (file.OpenRead(startup.ConfigFile) != platform::io::Ok) return false;
  std::string line;
  bool ok = true;
  while (!file.Eof()) {
    if (file.ReadLine(line) != platform::io::Ok) {
      ok = false;
      break;
    }
    // An empty read at end of file is not a line: a file ending in CR LF gives no extra empty last
    // line.
    if (file.Eof() && line.empty()) break;
    lines.push_back(line);
  }
  file.Close();
  return ok;
}

char ReadWholeKey() {
  const char key = platform::ReadKey();
  // A zero key is the first half of an extended key; its second byte is read and dropped, so the
  // result is 0.
  if (key == 0) platform::ReadKey();
  return key;
}

char WaitForOneOf(std::string_view accepted) {
  for (;;) {
    const char key = ReadWholeKey();
    // Zero, the result for any extended key, is never accepted, even when accepted holds no zero.
    if (key != 0 && accepted.find(key) != std::string_view::npos) return key;
  }
}

// A colour byte as the screen takes it: 0 to 15, and 128 added to blink.
bool ParseColour(const std::string& line, int& colour) {
  // Only blanks are trimmed; a tab or any other byte among the digits refuses the line.
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = line.find_last_not_of(' ');
  const std::string digits = line.substr(first, last - first + 1);
  if (digits.size() > 3) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The blink bit is masked off before the range test: 142 (128 + 14) passes, while 200 leaves 72
  // and is refused.
  if ((value & ~128) > 15) return false;
  colour = value;
  return true;
}

} // namespace

bool ReadStartupConfigLines(std::vector<std::string>& lines) { return ReadConfigLines(lines); }

bool ParseConfigColours(const std::vector<std::string>& lines, int colours[6]) {
  if (lines.size() <= 2) return false;
  // A file with fewer than eight lines still passes: with five lines only colours[0..2] are parsed
  // and the other three keep their values.
  for (std::size_t k = 0; k < 6 && k + 2 < lines.size(); ++k) {
    if (!ParseColour(lines[k + 2], colours[k])) return false;
  }
  return true;
}

void ReadStartupConfig(std::string& dataPath, bool forceDialog) {
  startup.ColourDisplay = true;
  int stage = 0;
  std::vector<std::string> lines;
  const bool opened = ReadConfigLines(lines);
  bool good = opened && !lines.empty();
  // A path with control bytes, or too long to keep whole, makes the file bad.
  const std::string problem = good ? DataPathProblem(lines[0]) : std::string();
  if (!problem.empty()) good = false;
  if (good) {
    dataPath = NormalizeDataPath(lines[0]);
    if (dataPath.empty()) dataPath = "./";
    stage = 1;
    if (lines.size() < 2) {
      good = false;
    } else {
      stage = 2;
      // Colour stays on only when the second line is exactly "c"; "C" or "c " picks monochrome.
      if (lines[1].substr(0, 5) != "c") startup.ColourDisplay = false;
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
      platform::WriteLn("Default directory is " + ShownPath(dataPath));
    } else {
      if (problem.empty()) {
        platform::WriteLn(std::string("calnew2.cfg startup file not found in ") +
                          "current directory");
      } else {
        platform::WriteLn(problem + " in calnew2.cfg");
      }
      platform::WriteLn();
      platform::WriteLn("data-file startup default is " + ShownPath(dataPath));
      // Makes StartUp rewrite the file with the factory colours after this dialog.
      startup.ConfigInvalid = true;
    }
    platform::Write("<C>reate calnew2config       <E>xit Kalmote");
    // Enter counts as create; only E or e ends the program.
    const char key = WaitForOneOf("\rCcEe");
    if (key == 'E' || key == 'e') {
      flags.CleanExit = true;
      EndProgram(0);
    }
    // Blanks the key prompt's line before the path question is written over it.
    platform::GotoXY(1, platform::WhereY());
    platform::Write(std::string(48, ' '));
    platform::GotoXY(1, platform::WhereY());
    platform::WriteLn();
    platform::WriteLn("Enter new full directory path");
    platform::Write("for data-files during startup: ");
    std::string typed;
    console::PromptLine(typed, kMaxPathLength, console::state.InsertMode);
    const std::string answer = TypedDataPath(typed);
    if (const std::string refused = DataPathProblem(answer); !refused.empty()) {
      platform::WriteLn(refused + "; " + ShownPath(dataPath) + " is kept");
    } else if (!answer.empty()) {
      dataPath = answer;
    }
  } else {
    platform::WriteLn("Update color:");
  }
  platform::WriteLn("Do You wish program to be in");
  platform::WriteLn("<C>olor or <M>onochrome (press c or m)");
  const char key = WaitForOneOf("\rCcMm");
  startup.ColourDisplay = key == 'C' || key == 'c';
  const std::string text = dataPath + "\r\n" + (startup.ColourDisplay ? "c" : "m") + "\r\n";
  MakeConfigDirectory(startup.ConfigFile);
  if (platform::WriteFileReplacing(startup.ConfigFile, text) != platform::io::Ok) {
    platform::ClrScr();
    platform::WriteLn("Disk containing Kalmote.exe");
    platform::WriteLn("Write-protected or disk full");
    platform::WriteLn("PRESS ANY KEY TO EXIT");
    ReadWholeKey();
    EndProgram(0);
  }
  startup.ConfiguredDataPath = dataPath;
}

void ReadConfigColours() {
  std::vector<std::string> lines;
  int values[6];
  for (int k = 0; k < 6; ++k)
    values[k] = colours::state.ConfiguredColours[static_cast<std::size_t>(k)];
  // Values are copied into the working set only when every line parsed, so a bad line leaves all
  // six unchanged.
  if (!ReadConfigLines(lines) || !ParseConfigColours(lines, values)) {
    startup.ConfigInvalid = true;
    return;
  }
  for (int k = 0; k < 6; ++k)
    colours::state.ConfiguredColours[static_cast<std::size_t>(k)] = values[k];
}

std::string StartupConfigText() {
  std::string text = startup.ConfiguredDataPath + "\r\n";
  text += startup.ColourDisplay ? "c\r\n" : "m\r\n";
  for (int colour : colours::state.ConfiguredColours)
    text += std::to_string(colour) + "\r\n";
  return text;
}

void WriteStartupConfig() {
  if (platform::WriteFileReplacing(startup.ConfigFile, StartupConfigText()) == platform::io::Ok) {
    return;
  }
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
  ReadWholeKey();
  // A failure during start ends the program, because FirstPageLoad is still set then. Later, for
  // example from the colour screen, it returns after the key and keeps running.
  if (flags.FirstPageLoad) EndProgram(0);
}

} // namespace shell
