// Program-wide switches of the key reader and the line editor.
#pragma once

#include <cstdint>
#include <string>

namespace console {

struct ConsoleState {
  std::uint8_t LastScanCode = 0; // second byte of the last extended key GetKey read
  // Help context flags: set by a screen while it runs; they choose what F1 shows.
  bool FileReaderActive = false;
  bool ClipboardMenuActive = false;
  bool IndexUtilityActive = false;
  bool DirectoryActive = false;
  bool SearchPromptActive = false;
  bool SearchRunning = false;
  // Jump command given during a search.
  bool JumpPending = false;
  std::string JumpCommand;
  // Line editor switches.
  bool InsertMode = false;         // Ins toggles it; stays for all later fields
  bool ReplaceOnType = false;      // the first printable key replaces the proposal
  bool NavKeysAsCommands = false;  // navigation keys end the edit as commands
  bool CommandFromKey = false;     // the edit ended by a navigation key
  bool EnterGivesBookName = false; // around the jump command's prompt
  bool EscGivesMenuBar = false;    // around the day page command prompt
  // Day page prompt switches.
  bool MenuBarMode = true;      // the menu bar instead of the typed prompt
  bool HighlightPrompts = true; // ask "highlight?" after a new entry
};
inline ConsoleState state;

} // namespace console
