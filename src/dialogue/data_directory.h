#pragma once

namespace dialogue {
// Runs until DataPath holds a usable year data set or the user quits (QuitRequested).
void CheckDataDirectory(int errorCode);
} // namespace dialogue
