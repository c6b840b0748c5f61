/*
 * Runs the shared line editor in VSK's form, reading each key, and after a 0 its scan code,
 * straight from the keyboard.
 */
#include "console/vsk_prompt_line.h"

#include "console/edit_engine.h"
#include "platform/keyboard.h"

namespace console {
namespace {

EditKey ReadKeyboard() {
  EditKey k{platform::ReadKey()};
  if (k.key == 0) k.scanCode = static_cast<std::uint8_t>(platform::ReadKey());
  return k;
}

} // namespace

void VskPromptLine(std::string& text, int maxLength, bool& insertMode) {
  RunLineEditor(EditForm::Vsk, ReadKeyboard, text, 0, maxLength, insertMode);
}

} // namespace console
