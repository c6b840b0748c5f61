// No spelling of a name hides one of the year's own files from an output the user names.
#include "store/own_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(OwnFiles, EverySpellingOfAYearFileIsFound) {
  TempDir data, elsewhere;
  WriteWholeYear(data.str(), 2026);
  PutFileBytes(data.str() + "displcal.dat", "calendar");
  const std::string config = elsewhere.str() + "calnew2.cfg";
  PutFileBytes(config, "line 1\r\n");
  fs::create_directory(data.path() / "sub");
  fs::create_symlink(data.str() + "calendz.dat", elsewhere.str() + "soft.json");
  fs::create_hard_link(data.str() + "newsz.dat", elsewhere.str() + "hard.json");
  fs::create_hard_link(config, elsewhere.str() + "cfg-link");
  fs::create_symlink(data.str() + ".kaljournal", elsewhere.str() + "dangling");
  fs::create_symlink(data.path(), elsewhere.str() + "year");
  PutFileBytes(elsewhere.str() + "mine.json", "mine");
  const WorkingDirectory inElsewhere(elsewhere);

  const struct {
    std::string path;
    std::string own;
  } cases[] = {
      {data.str() + "calendy.dat", data.str() + "calendy.dat"},
      {data.str() + "sub/../journaly.dat", data.str() + "journaly.dat"},
      {"year/newsy.dat", data.str() + "newsy.dat"},
      {"soft.json", data.str() + "calendz.dat"},
      {"hard.json", data.str() + "newsz.dat"},
      {data.str() + "displcal.dat", data.str() + "displcal.dat"},
      {"cfg-link", config},
      // Not there yet, and made there under its name: the index kal would read, the journal
      // kal would replay.
      {data.str() + "calindex.dat", data.str() + "calindex.dat"},
      {"year/sub/../jorindex.dat", data.str() + "jorindex.dat"},
      {"dangling", data.str() + ".kaljournal"},
      // Outputs of the user's own.
      {"mine.json", ""},
      {"new.json", ""},
      {data.str() + "caldump.txt", ""},
      {data.str() + "sub/calendy.dat", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(store::OwnFileAt(c.path, data.str(), {config}), c.own) << c.path;
}

} // namespace
