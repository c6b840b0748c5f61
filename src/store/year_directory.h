// Years kept side by side. A data directory whose last component is its four-digit year
// ("…/kal/2026/") has the other years beside it ("…/kal/2027/"): moving past December 31, the
// command line's dates and its --years all find a year there. A directory named otherwise is a
// year on its own, as ever.
#pragma once

#include <string>
#include <vector>

namespace store {

// The earliest and latest years VSK formats.
constexpr int kFirstYear = 1988;
constexpr int kLastYear = 3000;

// The year a data directory ("/"-ended) is named for: its last component is four digits of a
// year VSK formats. 0 when it is not so named. "./" and "../" count by the directory they name.
int YearOfDirectoryName(const std::string& dataPath);

// The directory of year beside dataPath, "/"-ended; "" when dataPath is not named by a year.
std::string SiblingYearPath(const std::string& dataPath, int year);

enum class YearState {
  Formatted,  // a whole year of that number, ready to read and write
  Missing,    // nothing of that name: the year may be formatted there
  Unnamed,    // the data directory is not named by its year, so it has no siblings
  NotAYear,   // a directory without a year's files (or something else of that name)
  HalfMade,   // some of a year's files, or files too short for the year
  OtherYear,  // a year whose General List names another year
  Linked,     // the directory or one of its year files is a symbolic link
  Unreadable, // its files cannot be read (a DOS code in code)
};

struct YearDirectory {
  int year = 0;
  std::string path; // "/"-ended; "" for Unnamed
  YearState state = YearState::Missing;
  int foundYear = 0;  // OtherYear: the year its General List names
  std::string detail; // HalfMade, Linked: the file concerned
  int code = 0;       // Unreadable: the DOS code
};

// Which directory holds the year of a date, and whether it holds that year whole. Reads only;
// a year found here Formatted may be written once its lock is taken (platform::LockYear).
YearDirectory FindYearDirectory(const std::string& dataPath, int year);

// The same checks for a directory named by the caller (the data directory itself).
YearDirectory CheckYearDirectory(const std::string& path, int year);

// One line on why the year cannot be used ("" for Formatted), naming its directory.
std::string YearProblemText(const YearDirectory& found);

// The command that formats a Missing year: "VSK --year 2027 --yes --dir …/2027/".
std::string FormatCommandText(const YearDirectory& found);

// The years of the directories beside dataPath that are named by a year, oldest first (their
// contents not looked at); empty when dataPath is not named by a year.
std::vector<int> SiblingYears(const std::string& dataPath);

} // namespace store
