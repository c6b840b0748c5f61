// What an unclean end (a kill, a power cut, an error stop) may have left in a data directory,
// put right at start while the year's lock is held.
#pragma once

#include <string>

namespace store {

// True for a temporary file name of ours left by process pid: the write probe's
// "pivextst.<pid>.<n>" and the replacing write's ".<index file>.<pid>.<n>".
bool IsOwnTempName(const std::string& name, long& pid);

// Finishes or drops an interrupted record write, and removes our own temporary files whose
// process is gone (regular files only).
void RecoverDataDirectory(const std::string& dataPath);

// Removes the temporary files a replacing write of the start-up file or the settings file left
// when its process was killed (".calnew2.cfg.<pid>.<n>", ".settings.<pid>.<n>", regular files
// only, only of processes that are gone) from the directory of configFile and from the user's
// own configuration directory.
void RecoverConfigDirectories(const std::string& configFile);

// The first of the six day files that is missing or holds fewer records than the year needs
// ("" when all are whole). Bytes past the last record are no concern.
std::string IncompleteYearFile(const std::string& dataPath, int year);

// VSK's mark of a year being formatted: made before its first file is written and removed
// after its last, so a formatting stopped half-way leaves a year that is refused, not one of
// new pages beside last year's.
inline constexpr const char* kFormattingMarkName = ".vskformatting";
bool FormattingUnfinished(const std::string& dataPath);

// The first day file whose first page is not of the year: a first-half file's General List
// that names another year, or a second-half file whose July 1 falls on another weekday (the
// halves of two years side by side). "" when every file begins as the year's own.
std::string FileOfAnotherYear(const std::string& dataPath, int year);

// Why the year in dataPath cannot be used although its calendy.dat names a year, in the words
// of the start-up screen's two lines; both empty when it can be used.
struct YearFault {
  std::string title;  // "YEAR INCOMPLETE", "YEAR MIXED"
  std::string file;   // the file to name, after the path ("" for the directory itself)
  std::string reason; // "lacks days of the year (re-run VSK)" and the like
  bool any() const { return !reason.empty(); }
};
YearFault CheckWholeYear(const std::string& dataPath, int year);

} // namespace store
