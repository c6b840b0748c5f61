/*
 * Turns kal's navigation keys into command text. Home and End give "-7" and "+7", and Ctrl+PgDn
 * and Ctrl+PgUp cycle through the three books in opposite directions, starting from the current
 * book's kind.
 */
#include "console/key_reader.h"
#include "platform/keyboard.h"
#include "state/console_state.h"
#include "state/navigation_state.h"

namespace console {

void NavKeyCommand(std::uint8_t scanCode, char& key, std::string& command) {
  namespace scan = platform::scan;
  state.CommandFromKey = true;
  const std::string& book = commands::nav.FileKind;
  switch (scanCode) {
  case scan::Home:
    command = "-7";
    break;
  case scan::End:
    command = "+7";
    break;
  case scan::CtrlPgDn:
    // Cycles appointments → diary → journal → appointments; any other kind gives appointments.
    command = book == "appointments" ? "diary" : book == "diary" ? "journal" : "appointments";
    break;
  case scan::CtrlPgUp:
    command = book == "appointments" ? "journal" : book == "journal" ? "diary" : "appointments";
    break;
  default:
    command.clear();
  }
  // key becomes Enter even for an unlisted scan code, whose command is then empty.
  key = platform::key::Enter;
}

} // namespace console
