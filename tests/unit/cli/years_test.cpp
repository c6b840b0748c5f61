// The command line across years kept side by side: "…/kal/2026/" beside "…/kal/2027/".
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "cli_year.h"
#include "platform/clock.h"
#include "store/record_layout.h"
#include "test_support.h"
#include "year_fixture.h"

using cli_testing::CliYear;
using testing_support::FileBytes;
namespace fs = std::filesystem;

namespace {

// Years 2026 and 2027 side by side in kal/, as VSK leaves them; the CliYear gives the process
// its own home and today (2026-03-10).
class SideBySide : public testing::Test {
protected:
  SideBySide() {
    Year(2026);
    Year(2027);
  }
  // Each year's directory is the root plus the year number and a trailing slash, e.g. Dir(2026) is
  // root + "2026/"; the refusal texts below are matched against this same string.
  std::string Dir(int year) const { return root.str() + std::to_string(year) + "/"; }
  // Writes a whole formatted year and an empty displcal.dat beside it; a test that wants a year
  // naming another year rewrites it with WriteWholeYear afterwards, as 2031 does below.
  void Year(int year) const {
    fs::create_directories(Dir(year));
    testing_support::WriteWholeYear(Dir(year), year);
    std::ofstream(Dir(year) + "displcal.dat") << "";
  }
  void Put(int year, int day, const std::string& entry) const {
    // LocateDay turns a day number into a data file and a record within it, using the year's leap
    // flag.
    const store::DayLocation at = store::LocateDay(1, day, store::LeapFlag(year));
    const std::string path = Dir(year) + store::DataFileName(at.fileNumber);
    std::array<std::string, 13> slots;
    slots[1] = store::FitWidth(entry, 50);
    const std::string record =
        store::EncodeRecord(testing_support::RecordOf(path, at.record).substr(0, 80), 1, slots);
    // Opened for both reading and writing so the stream does not truncate the file; only the one
    // record is overwritten.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Records are 580 bytes, so record 1 starts at offset 0 and record 5 at 2320.
    file.seekp(static_cast<std::streamoff>(at.record - 1) * 580);
    file.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
  // Every byte of every year directory, to show that a refusal changed nothing.
  std::string AllBytes() const {
    std::string all;
    // Paths go in as well as bytes, so a directory or file that appears or vanishes also changes
    // the string; a link adds only its path.
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
      all += entry.path().string() + "\n";
      if (entry.is_regular_file() && !entry.is_symlink()) all += FileBytes(entry.path());
    }
    return all;
  }
  cli_testing::Outcome Kal(std::vector<std::string> arguments) {
    // The directory goes right after the command word, e.g. {"add", "today"} becomes {"add",
    // "--dir", Dir(2026), "today"}; arguments must not be empty.
    arguments.insert(arguments.begin() + 1, {"--dir", Dir(2026)});
    return cli.Kal(arguments, false);
  }

  CliYear cli;
  testing_support::TempDir root;
};

TEST_F(SideBySide, AddWritesADateOfTheNextYearIntoItsOwnDirectory) {
  const std::string year2026 = FileBytes(Dir(2026) + "calendy.dat");
  const auto added = Kal({"add", "2027-01-05", "New", "year", "lunch"});
  ASSERT_EQ(added.code, 0) << added.err;
  EXPECT_NE(testing_support::RecordOf(Dir(2027) + "calendy.dat", 5).find("New year lunch"),
            std::string::npos);
  // The 2027 date must leave 2026's file byte for byte as it was.
  EXPECT_EQ(FileBytes(Dir(2026) + "calendy.dat"), year2026);

  // "today" and moves count from today's date into whichever year that is.
  platform::DateTime newYear;
  newYear.year = 2027;
  newYear.month = 1;
  newYear.day = 2;
  // With the clock at 2027-01-02, "today" lands in record 2 of 2027's calendy.dat, and -2 steps
  // back across the year end to 2026-12-31, record 184 of 2026's calendz.dat.
  platform::SetClock(newYear);
  ASSERT_EQ(Kal({"add", "today", "second"}).code, 0);
  ASSERT_EQ(Kal({"add", "-2", "eve"}).code, 0);
  EXPECT_NE(testing_support::RecordOf(Dir(2027) + "calendy.dat", 2).find("second"),
            std::string::npos);
  EXPECT_NE(testing_support::RecordOf(Dir(2026) + "calendz.dat", 184).find("eve"),
            std::string::npos);
}

TEST_F(SideBySide, AddRefusesEveryYearItCannotUseAndChangesNothing) {
  fs::create_directories(Dir(2029)); // holds no year
  Year(2030);                        // cut short by a stop
  // Three records of 580 bytes; the refusal for 2030 must name this file.
  fs::resize_file(Dir(2030) + "newsz.dat", 580 * 3);
  Year(2031); // its General List names 2030
  testing_support::WriteWholeYear(Dir(2031), 2030);
  fs::create_directory_symlink(Dir(2027), root.str() + "2032"); // a link to another year
  // Taken after all the broken years are set up, so the final comparison shows that none of the
  // refusals below wrote anything.
  const std::string before = AllBytes();
  struct Case {
    const char* date;
    std::string says;
  };
  const Case cases[] = {
      {"2028-01-05",
       "2028 is not formatted yet; make it with: VSK --year 2028 --yes --dir " + Dir(2028)},
      {"2029-01-05", Dir(2029) + " holds no year"},
      {"2030-01-05", Dir(2030) + " holds a half-made year (newsz.dat)"},
      {"2031-01-05", Dir(2031) + " holds the year 2030, not 2031"},
      {"2032-01-05", Dir(2032) + " is a symbolic link"},
  };
  for (const Case& c : cases) {
    const auto refused = Kal({"add", c.date, "x"});
    EXPECT_EQ(refused.code, 1) << c.date;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << c.date << ": " << refused.err;
    EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err; // one line
  }
  // The refusal for an unformatted year must not create its directory either.
  EXPECT_FALSE(fs::exists(Dir(2028)));

  {
    // Held only inside this block; the add to 2027 is refused while it lives, and it is gone
    // before the bytes are compared.
    testing_support::OtherWriter other(Dir(2027));
    const auto held = Kal({"add", "2027-01-05", "x"});
    EXPECT_EQ(held.code, 1);
    EXPECT_NE(held.err.find("is open in another kal"), std::string::npos) << held.err;
  }
  EXPECT_EQ(AllBytes(), before);
}

TEST_F(SideBySide, AgendaRunsOnAcrossTheYearEndAndNamesAMissingYear) {
  // Day 364 of 2026 is December 30 and day 2 of 2027 is January 2, so a 4-day agenda from
  // 2026-12-30 covers both, and the 2026 entry must come first.
  Put(2026, 364, "wrap presents");
  Put(2027, 2, "back to work");
  const auto agenda = Kal({"agenda", "2026-12-30", "--days", "4"});
  ASSERT_EQ(agenda.code, 0) << agenda.err;
  const std::size_t wrap = agenda.out.find("wrap presents");
  const std::size_t work = agenda.out.find("back to work");
  ASSERT_NE(wrap, std::string::npos) << agenda.out;
  ASSERT_NE(work, std::string::npos) << agenda.out;
  EXPECT_LT(wrap, work);
  EXPECT_NE(agenda.out.find("2027 General List"), std::string::npos) << agenda.out;

  const auto json = Kal({"agenda", "2026-12-31", "--days", "2", "--format", "json"});
  EXPECT_NE(json.out.find("\"2026-12-31\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"2027-01-01\""), std::string::npos) << json.out;
  // rfind at position 0 only matches at the start, so this checks that the JSON begins with the
  // years it read.
  EXPECT_EQ(json.out.rfind("{\"years\": [2026, 2027], \"days\": [", 0), 0u) << json.out;

  fs::remove_all(Dir(2027));
  // Six days from 2026-12-31 reach 2027-01-05; with 2027 removed, the missing days are named on
  // err while the exit code stays 0.
  const auto gap = Kal({"agenda", "2026-12-31", "--days", "6"});
  EXPECT_EQ(gap.code, 0);
  EXPECT_NE(gap.out.find("day 184"), std::string::npos) << gap.out; // December 31
  EXPECT_NE(gap.err.find("2027-01-01 to 2027-01-05 not shown: 2027 is not formatted yet"),
            std::string::npos)
      << gap.err;
}

TEST_F(SideBySide, SearchAndExportReadTheYearsOfARange) {
  // Day 40 is February 9 in both years, and day 3 of 2019 is January 3.
  Put(2026, 40, "lunch with Ada");
  Put(2027, 40, "lunch with Bob");
  Year(2019);
  Put(2019, 3, "lunch long ago");

  struct Case {
    const char* range;
    std::vector<std::string> dates; // of the hits, in order
  };
  const Case cases[] = {
      {"2026-2027", {"2026-02-09", "2027-02-09"}},
      {"2019-2027", {"2019-01-03", "2026-02-09", "2027-02-09"}},
      {"all", {"2019-01-03", "2026-02-09", "2027-02-09"}},
      {"2027,2019", {"2019-01-03", "2027-02-09"}},
      {"2027", {"2027-02-09"}},
  };
  for (const Case& c : cases) {
    const auto found = Kal({"search", "lunch", "--years", c.range});
    EXPECT_EQ(found.code, 0) << c.range << ": " << found.err;
    // Each search starts where the last date was found, so the hits must come in the listed order,
    // which is date order even for "2027,2019".
    std::size_t at = 0;
    for (const std::string& date : c.dates) {
      at = found.out.find(date, at);
      EXPECT_NE(at, std::string::npos) << c.range << " lacks " << date << ":\n" << found.out;
    }
    // One output line per hit, so nothing outside the expected dates is printed.
    EXPECT_EQ(std::count(found.out.begin(), found.out.end(), '\n'),
              static_cast<long>(c.dates.size()))
        << c.range << ":\n"
        << found.out;
  }
  // Without --years the search reads only 2026, the --dir year.
  EXPECT_EQ(Kal({"search", "lunch"}).out.find("2027"), std::string::npos);

  const auto json = Kal({"export", "--format", "json", "--years", "all"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"years\": [2019, 2026, 2027], \"days\": [", 0), 0u) << json.out;
  EXPECT_LT(json.out.find("lunch long ago"), json.out.find("lunch with Bob"));
  const auto txt = Kal({"export", "--format", "txt", "--years", "2026-2027"});
  EXPECT_NE(txt.out.find("lunch with Ada"), std::string::npos) << txt.out;
  EXPECT_NE(txt.out.find("lunch with Bob"), std::string::npos) << txt.out;
  EXPECT_EQ(txt.out.find("long ago"), std::string::npos) << txt.out;
}

TEST_F(SideBySide, ARangeNamesWhatItCannotRead) {
  fs::create_directories(Dir(2025)); // there, but no year: said and skipped
  const auto skipped = Kal({"search", "all", "--years", "2024-2027"});
  EXPECT_NE(skipped.err.find(Dir(2025) + " holds no year (left as it is); skipped"),
            std::string::npos)
      << skipped.err;
  EXPECT_EQ(skipped.err.find("2024"), std::string::npos) << skipped.err; // never kept: quiet

  struct Case {
    const char* range;
    int code;
    const char* says;
  };
  // Exit code 1 for a year that cannot be read and 2 for a range that cannot be parsed.
  const Case cases[] = {
      {"2026,2028", 1, "2028 is not formatted yet"},
      {"2027-2026", 2, "ends before it begins"},
      {"20x6", 2, "--years takes years from 1988 to 3000"},
      {"2026-", 2, "--years takes years"},
      {"1900-2026", 2, "--years takes years"},
      {"2040-2045", 1, "no formatted year in --years 2040-2045"},
  };
  for (const Case& c : cases) {
    const auto refused = Kal({"export", "--format", "txt", "--years", c.range});
    EXPECT_EQ(refused.code, c.code) << c.range;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << c.range << ": " << refused.err;
    // No refusal prints any part of the export.
    EXPECT_TRUE(refused.out.empty()) << c.range;
  }
}

} // namespace
