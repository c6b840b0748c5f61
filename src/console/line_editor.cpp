/*
 * Binds kal's two line-editor forms to the shared engine. Keys come through GetKey in editor mode,
 * so the clock and hot keys work while editing, and navigation keys become commands through
 * NavKeyCommand.
 */
#include "console/line_editor.h"

#include "console/edit_engine.h"
#include "console/key_reader.h"
#include "state/console_state.h"
#include "state/navigation_state.h"

namespace console {
namespace {

EditKey ReadThroughKeyReader() {
  EditKey k{GetKey(KeyModeEditor)};
  // GetKey returns 0 for an extended key and leaves its code in LastScanCode.
  if (k.key == 0) k.scanCode = state.LastScanCode;
  return k;
}

} // namespace

void EditLine(std::string& text, int length, int maxLength, bool& insertMode) {
  RunLineEditor(EditForm::Edit, ReadThroughKeyReader, text, length, maxLength, insertMode, {},
                NavKeyCommand);
}

void PromptLine(std::string& text, int maxLength, bool& insertMode) {
  RunLineEditor(EditForm::Prompt, ReadThroughKeyReader, text, 0, maxLength, insertMode,
                commands::nav.FileKind, NavKeyCommand);
}

} // namespace console
