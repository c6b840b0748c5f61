#pragma once

#include <string>

namespace dialogue {

// Formats year in dir for the "DATAFILE NOT FOUND" question's F: the formatter lies above this
// floor, so the program hands it in. True when done; failure holds one line otherwise.
using YearFormatter = bool (*)(const std::string& dir, int year, std::string& failure);
void InstallYearFormatter(YearFormatter format);

// Runs until DataPath holds a usable year data set or the user quits (QuitRequested).
void CheckDataDirectory(int errorCode);
} // namespace dialogue
