/*
 * Declares the command help screen, which stays up until any key.
 */
#pragma once

namespace commands {
void ShowCommandHelp();
}
