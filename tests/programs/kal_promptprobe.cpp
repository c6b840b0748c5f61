// Test program: the prompt input on the real terminal. Each answer is shown on row 3 as
// "result N: [text]"; navigation keys give their commands; the answer "quit" ends it.
// The first argument, if any, is the field's maximum length (default 40).
#include <cstdlib>
#include <string>

#include "console/line_editor.h"
#include "console/screen_context.h"
#include "help/hot_key_screens.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "state/console_state.h"

int main(int argc, char** argv) {
  if (!platform::StartTerminal()) return 1;
  help::InstallHotKeyScreens();
  const int maxLength = argc > 1 ? std::atoi(argv[1]) : 40;
  console::state.NavKeysAsCommands = true;
  platform::ClrScr();
  platform::Write("Prompt probe");
  platform::Window(1, 16, platform::kScreenCols, platform::kScreenRows);
  std::string text;
  for (int round = 1;; ++round) {
    platform::Write("answer: ");
    console::PromptLine(text, maxLength, console::state.InsertMode);
    const console::ScreenContext saved = console::SaveContext();
    platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
    platform::GotoXY(1, 3);
    platform::ClrEol();
    platform::Write("result " + std::to_string(round) + ": [" + text + "]");
    console::RestoreContext(saved);
    if (text == "quit") break;
    if (console::state.CommandFromKey) platform::WriteLn(); // a navigation key ends in the field
  }
  platform::StopTerminal();
  return 0;
}
