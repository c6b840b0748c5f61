// A navigation key or F5 pressed while a search runs: a command that ends the search.
#include <algorithm>
#include <string>

#include "console/cursor.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"

namespace help {
namespace {

namespace scan = platform::scan;

// F5: asks for the command in a red window above the search's prompt lines.
void AskJumpCommand(std::string& command) {
  platform::Window(63, 3, platform::kScreenCols, platform::kScreenRows);
  platform::TextBackground(platform::Monochrome() ? 7 : 3);
  platform::TextColor(15);
  platform::ClrScr();
  const int bottom = std::clamp(search::options.SearchHelpRow - 1, 3, platform::kScreenRows);
  platform::Window(1, 2, 76, bottom);
  platform::TextColor(15);
  platform::TextBackground(4);
  platform::ClrScr();
  console::SetCursor(false);
  platform::GotoXY(2, 1);
  platform::WriteLn("JUMP TO COMMAND: <esc>=resume search    <enter>=exits search");
  commands::nav.PendingCommand.clear();
  platform::Write("command: ");
  console::state.SearchRunning = false;
  console::state.NavKeysAsCommands = true;
  console::state.EnterGivesBookName = true;
  console::PromptLine(command, 60, console::state.InsertMode);
  console::state.NavKeysAsCommands = false;
  console::state.EnterGivesBookName = false;
  console::state.SearchRunning = true;
}

} // namespace

bool RunJumpCommand(std::uint8_t scanCode) {
  std::string& command = console::state.JumpCommand;
  command.clear();
  char key = 0;
  switch (scanCode) {
  case scan::Home:
  case scan::End:
  case scan::CtrlPgDn:
  case scan::CtrlPgUp:
    console::NavKeyCommand(scanCode, key, command);
    break;
  case scan::PgDn:
  case scan::PgUp:
    command = scanCode == scan::PgDn ? "+1" : "-1";
    console::state.CommandFromKey = true;
    break;
  default:
    AskJumpCommand(command);
  }
  if (console::IsBlank(command)) {
    // Esc on the empty field: the search goes on and forgets the request that started it.
    commands::nav.SearchRequested = false;
    search::options.SearchText.clear();
    return false;
  }
  shell::flags.RunSearch = false;
  commands::nav.GoToCommand = true;
  commands::nav.PendingCommand = command;
  console::state.JumpPending = true;
  return true;
}

} // namespace help
