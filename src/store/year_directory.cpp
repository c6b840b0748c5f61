/*
 * Decides which directory holds a year and whether that year is whole there, by reading only. A
 * data path whose last component, after resolving "." and "..", is a year in range has its other
 * years as siblings under the same parent. CheckYearDirectory runs its tests in a fixed order:
 * existence, links, kind, files present, the year the General List names, then CheckWholeYear. The
 * first test that fails decides the YearState. YearProblemText and FormatCommandText turn the
 * result into the words shown to the user.
 */
#include "store/year_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "store/data_year.h"
#include "store/record_layout.h"
#include "store/year_recovery.h"

namespace store {
namespace {

// Counted among a year's files and required for Formatted, but not part of the day-file checks.
constexpr const char* kCalendarFileName = "displcal.dat";

// The directory without its final "/", spelt out where it ends in "." or "..", so that its
// last component is its own name.
std::string DirectoryName(const std::string& dataPath) {
  std::string path = dataPath;
  // Trailing slashes go, but a lone "/" is kept.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const std::size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  // A "." or ".." ending, or an empty one, has no name of its own, so the path is made absolute
  // and normalised: "./" run in /home/u/kal/2026 becomes "/home/u/kal/2026". If resolving fails,
  // "" is returned and the directory has no year.
  if (last == "." || last == ".." || last.empty()) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
      path.pop_back();
  }
  return path;
}

int YearOfName(const std::string& name) {
  // Exactly four digits, so stoi cannot fail; "0987" parses as 987, below kFirstYear, and gives 0.
  if (name.size() != 4 || name.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int year = std::stoi(name);
  return year >= kFirstYear && year <= kLastYear ? year : 0;
}

std::string LastComponent(const std::string& directory) {
  const std::size_t slash = directory.rfind('/');
  return slash == std::string::npos ? directory : directory.substr(slash + 1);
}

// Everything up to and with the "/" before the last component ("" for a bare name).
std::string ParentOf(const std::string& directory) {
  const std::size_t slash = directory.rfind('/');
  // "/home/u/kal/2026" gives "/home/u/kal/", and "2026" gives "".
  return slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
}

// Ten names: the six day files, the calendar file and the three index files.
std::vector<std::string> YearFileNames() {
  std::vector<std::string> names;
  for (int file = 1; file <= 6; ++file)
    names.emplace_back(DataFileName(file));
  names.emplace_back(kCalendarFileName);
  for (int book = 1; book <= 3; ++book)
    names.emplace_back(IndexFileName(book));
  return names;
}

} // namespace

int YearOfDirectoryName(const std::string& dataPath) {
  return YearOfName(LastComponent(DirectoryName(dataPath)));
}

std::string SiblingYearPath(const std::string& dataPath, int year) {
  if (YearOfDirectoryName(dataPath) == 0) return {};
  // "/home/u/kal/2026/" with year 2027 gives "/home/u/kal/2027/"; a bare "2026/" gives the
  // relative "2027/".
  return ParentOf(DirectoryName(dataPath)) + std::to_string(year) + "/";
}

YearDirectory CheckYearDirectory(const std::string& path, int year) {
  YearDirectory found;
  found.year = year;
  found.path = path;
  // The trailing slash is stripped because lstat on "link/" would follow the link; without it a
  // linked directory is seen as a link.
  std::string bare = path;
  while (bare.size() > 1 && bare.back() == '/')
    bare.pop_back();
  struct stat st {};
  // Any lstat failure counts as Missing, not only a name that is absent.
  if (::lstat(bare.c_str(), &st) != 0) {
    found.state = YearState::Missing;
    return found;
  }
  if (S_ISLNK(st.st_mode)) {
    found.state = YearState::Linked;
    return found;
  }
  if (!S_ISDIR(st.st_mode)) {
    found.state = YearState::NotAYear;
    return found;
  }
  bool anyYearFile = false;
  for (const std::string& name : YearFileNames()) {
    // The first linked year file ends the check and is named in detail.
    if (platform::IsSymbolicLink(path + name)) {
      found.state = YearState::Linked;
      found.detail = name;
      return found;
    }
    anyYearFile = anyYearFile || platform::FileExists(path + name);
  }
  // Without the first day file the directory is HalfMade if any other year file exists, otherwise
  // NotAYear; either way detail names day file 1.
  if (!platform::FileExists(path + DataFileName(1))) {
    found.state = anyYearFile ? YearState::HalfMade : YearState::NotAYear;
    found.detail = DataFileName(1);
    return found;
  }
  int named = 0;
  const int rc = ReadDataYear(path, named);
  // A first day file that vanished since the existence check is treated as half-made.
  if (rc == platform::io::FileNotFound) {
    found.state = YearState::HalfMade;
    found.detail = DataFileName(1);
    return found;
  }
  if (rc != platform::io::Ok) {
    found.state = YearState::Unreadable;
    found.code = rc;
    return found;
  }
  if (named != year) {
    found.state = YearState::OtherYear;
    found.foundYear = named;
    return found;
  }
  // A formatting stopped half-way, days missing, or halves of two years: not a year to open.
  const YearFault fault = CheckWholeYear(path, year);
  // A fault with no file means the formatting mark. With no fault, a missing calendar file still
  // makes the year HalfMade, so Formatted needs both.
  found.detail = !fault.any() ? "" : fault.file.empty() ? kFormattingMarkName : fault.file;
  if (found.detail.empty() && !platform::FileExists(path + kCalendarFileName))
    found.detail = kCalendarFileName;
  found.state = found.detail.empty() ? YearState::Formatted : YearState::HalfMade;
  return found;
}

YearDirectory FindYearDirectory(const std::string& dataPath, int year) {
  const std::string path = SiblingYearPath(dataPath, year);
  // No sibling path, so path stays "" and no disk is looked at.
  if (path.empty()) {
    YearDirectory found;
    found.year = year;
    found.state = YearState::Unnamed;
    return found;
  }
  return CheckYearDirectory(path, year);
}

std::string YearProblemText(const YearDirectory& found) {
  const std::string year = std::to_string(found.year);
  switch (found.state) {
  case YearState::Formatted:
    return {};
  case YearState::Missing:
    return year + " is not formatted yet: " + found.path + " does not exist";
  case YearState::Unnamed:
    return year + " has no directory: the data directory is not named by its year";
  case YearState::NotAYear:
    return found.path + " holds no year (left as it is)";
  case YearState::HalfMade:
    return found.path + " holds a half-made year (" + found.detail + "): re-run VSK";
  case YearState::OtherYear:
    return found.path + " holds the year " + std::to_string(found.foundYear) + ", not " + year;
  case YearState::Linked:
    // For a linked year file the path and file name run together into one name; for a linked
    // directory detail is empty.
    return found.path + (found.detail.empty() ? "" : found.detail) +
           " is a symbolic link (not used)";
  case YearState::Unreadable:
    return found.path + " cannot be read (error " + std::to_string(found.code) + ")";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

std::string FormatCommandText(const YearDirectory& found) {
  return "VSK --year " + std::to_string(found.year) + " --yes --dir " + found.path;
}

std::vector<int> SiblingYears(const std::string& dataPath) {
  std::vector<int> years;
  const std::string directory = DirectoryName(dataPath);
  if (YearOfName(LastComponent(directory)) == 0) return years;
  const std::string parent = ParentOf(directory);
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(parent.empty() ? "." : parent, error)) {
    const int year = YearOfName(entry.path().filename().string());
    std::error_code kindError;
    // A link is listed too, so that it is named and refused rather than passed over.
    const bool directory = entry.is_directory(kindError) || entry.is_symlink(kindError);
    if (year != 0 && directory) years.push_back(year);
  }
  // Directory order is unspecified, so the years are sorted. The data path's own year is among
  // them.
  std::sort(years.begin(), years.end());
  return years;
}

} // namespace store
