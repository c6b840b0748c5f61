// The fixed screens of VSK's interactive run and its one-key choices.
#pragma once

#include <string_view>

namespace formatter {

void ShowTitleScreen();
void ShowWarningScreen(); // ends with the cursor where the confirmation is typed
void ShowLastChanceScreen();
void ShowFinalScreen(bool done);
void ShowFileWriteError();
void ShowWritingStopped();                   // a signal ended the run amid the writing
void ShowSessionOver(bool yearNotInstalled); // from row 1: the lines of an early stop

// Reads keys until one of choices arrives; an extended key is discarded whole.
char WaitForChoice(std::string_view choices);

} // namespace formatter
