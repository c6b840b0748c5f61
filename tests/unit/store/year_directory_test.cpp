// Years side by side: which directory holds a year, and whether it may be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "store/year_directory.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Creates or truncates an empty file at path.
void Touch(const std::string& path) { std::ofstream(path, std::ios::binary) << ""; }

// A year as VSK leaves it: the six day files and the calendar file.
void FormattedYear(const std::string& dir, int year) {
  fs::create_directories(dir);
  // WriteWholeYear lays down the day files; displcal.dat is added beside them.
  WriteWholeYear(dir, year);
  Touch(dir + "displcal.dat");
}

// Only a final component of exactly four digits in a bounded range names a year: 1987, 3001, 20260
// and 026 all give 0. Repeated or trailing slashes are ignored, but a trailing "../" gives 0
// because that path names the parent.
TEST(YearDirectory, OnlyAFourDigitYearNamesADirectory) {
  TempDir root;
  fs::create_directories(root.str() + "kal/2026");
  const std::pair<std::string, int> names[] = {
      {"/home/u/kal/2026/", 2026},
      {"/home/u/kal/2026", 2026},
      {"2027/", 2027},
      {"./2027//", 2027},
      {"/home/u/cal/", 0},
      {"/home/u/1987/", 0},
      {"/home/u/3001/", 0},
      {"/home/u/20260/", 0},
      {"/home/u/026/", 0},
      {"/", 0},
      {"/home/u/kal/2026/../", 0},
  };
  for (const auto& [path, year] : names)
    EXPECT_EQ(store::YearOfDirectoryName(path), year) << path;

  // "./" and "../" count by the directory they are.
  const fs::path kept = fs::current_path();
  // The working directory is moved into kal/2026 so "./" resolves to a year directory; it is
  // restored before the absolute-path checks.
  fs::current_path(root.path() / "kal" / "2026");
  EXPECT_EQ(store::YearOfDirectoryName("./"), 2026);
  // A path given as "./" yields a sibling spelled from the canonical absolute path, whereas
  // "2026/" stays relative as "2025/". A directory that names no year has no sibling, shown as "".
  EXPECT_EQ(store::SiblingYearPath("./", 2027), fs::canonical(root.path()).string() + "/kal/2027/");
  fs::current_path(kept);
  EXPECT_EQ(store::SiblingYearPath("/home/u/kal/2026/", 2027), "/home/u/kal/2027/");
  EXPECT_EQ(store::SiblingYearPath("2026/", 2025), "2025/");
  EXPECT_EQ(store::SiblingYearPath("/home/u/cal/", 2027), "");
}

// Each sibling of kal/2026 is built to show one state: empty, missing displcal.dat, a day file cut
// to 10 records, a General List of another year, a linked directory, a linked day file, a plain
// file and an index file alone.
TEST(YearDirectory, EachKindOfSiblingIsToldApartAndNothingIsWritten) {
  TempDir root;
  const std::string kal = root.str();
  FormattedYear(kal + "2026/", 2026);
  FormattedYear(kal + "2027/", 2027);
  fs::create_directories(kal + "2029"); // exists, holds no year
  FormattedYear(kal + "2030/", 2030);   // the calendar file never written
  fs::remove(kal + "2030/displcal.dat");
  fs::create_directories(kal + "2031"); // a day file cut short
  WriteWholeYear(kal + "2031/", 2031);
  Touch(kal + "2031/displcal.dat");
  fs::resize_file(kal + "2031/journalz.dat", 580 * 10);
  FormattedYear(kal + "2032/", 2030);                       // its General List names 2030
  fs::create_directory_symlink(kal + "2027", kal + "2033"); // the directory a link
  FormattedYear(kal + "2034/", 2034);                       // a year file a link
  fs::remove(kal + "2034/newsy.dat");
  fs::create_symlink(kal + "2027/newsy.dat", kal + "2034/newsy.dat");
  Touch(kal + "2035");                  // a file, not a directory
  fs::create_directories(kal + "2036"); // only an index file: a VSK cut short
  Touch(kal + "2036/calindex.dat");

  struct Case {
    int year;
    store::YearState state;
    const char* inText;
  };
  // For 2036 the state is HalfMade and the text names calendy.dat, not calindex.dat, which is the
  // only file present.
  const Case cases[] = {
      {2027, store::YearState::Formatted, ""},
      {2025, store::YearState::Missing, "2025 is not formatted yet"},
      {2029, store::YearState::NotAYear, "holds no year"},
      {2030, store::YearState::HalfMade, "half-made year (displcal.dat)"},
      {2031, store::YearState::HalfMade, "half-made year (journalz.dat)"},
      {2032, store::YearState::OtherYear, "holds the year 2030, not 2032"},
      {2033, store::YearState::Linked, "2033/ is a symbolic link"},
      {2034, store::YearState::Linked, "2034/newsy.dat is a symbolic link"},
      {2035, store::YearState::NotAYear, "holds no year"},
      {2036, store::YearState::HalfMade, "half-made year (calendy.dat)"},
  };
  // The timestamp of the empty 2029 directory is taken so the checks below can show that
  // classifying it wrote nothing.
  const auto before = fs::last_write_time(kal + "2029");
  for (const Case& c : cases) {
    const store::YearDirectory found = store::FindYearDirectory(kal + "2026/", c.year);
    EXPECT_EQ(found.state, c.state) << c.year;
    // The reported path is always the sibling directory with a trailing slash, whatever the state.
    EXPECT_EQ(found.path, kal + std::to_string(c.year) + "/") << c.year;
    const std::string text = store::YearProblemText(found);
    EXPECT_NE(text.find(c.inText), std::string::npos) << c.year << ": " << text;
  }
  // Classifying a missing year must not create its directory.
  EXPECT_FALSE(fs::exists(kal + "2025"));
  EXPECT_TRUE(fs::is_empty(kal + "2029"));
  EXPECT_EQ(fs::last_write_time(kal + "2029"), before);

  // For a missing year the suggested command formats exactly that sibling path.
  EXPECT_EQ(store::FormatCommandText(store::FindYearDirectory(kal + "2026/", 2025)),
            "VSK --year 2025 --yes --dir " + kal + "2025/");
  EXPECT_EQ(store::FindYearDirectory(kal + "2026/", 2027).state, store::YearState::Formatted);
  // A starting directory whose own name is not a year gives Unnamed rather than a sibling state.
  EXPECT_EQ(store::FindYearDirectory(root.str() + "2026/x/", 2027).state,
            store::YearState::Unnamed);

  fs::create_directories(kal + "notes");
  fs::create_directories(kal + "20270");
  // Listed years are four-digit directories, ascending, including the empty, half-made and linked
  // ones. The plain file 2035, "notes" and "20270" are left out.
  EXPECT_EQ(store::SiblingYears(kal + "2026/"),
            (std::vector<int>{2026, 2027, 2029, 2030, 2031, 2032, 2033, 2034, 2036}));
  EXPECT_TRUE(store::SiblingYears(kal + "2026/notes/").empty());
}

} // namespace
