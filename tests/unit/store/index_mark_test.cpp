// The mark that the topic indexes match the pages: good only while every day file and index
// file is as it was when the mark was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "store/index_mark.h"
#include "test_support.h"
#include "year_fixture.h"

using namespace testing_support;

namespace {

TEST(IndexMark, HoldsOnlyWhileNoYearOrIndexFileChanges) {
  TempDir dir;
  WriteWholeYear(dir.str(), 2027);
  PutFileBytes(dir.str() + "calindex.dat", "dentist\r\n 5\r\n");
  EXPECT_FALSE(store::IndexesMarkedCurrent(dir.str())) << "no mark yet";
  store::MarkIndexesCurrent(dir.str());
  EXPECT_TRUE(store::IndexesMarkedCurrent(dir.str()));

  const struct {
    const char* what;
    const char* file;
    std::string bytes; // empty: the file removed
  } changes[] = {
      {"a day page written", "newsz.dat", ""},
      {"an index rewritten", "calindex.dat", "dentist\r\n 5 6\r\n"},
      {"an index made", "jorindex.dat", "x\r\n\r\n"},
      {"an index removed", "calindex.dat", ""},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    store::MarkIndexesCurrent(dir.str());
    ASSERT_TRUE(store::IndexesMarkedCurrent(dir.str()));
    const std::string path = dir.str() + c.file;
    if (std::string(c.file) == "newsz.dat") {
      std::string bytes = FileBytes(path);
      bytes[100] = 'x'; // same size, another time of change
      std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                 std::chrono::seconds(1));
      PutFileBytes(path, bytes);
    } else if (c.bytes.empty()) {
      std::filesystem::remove(path);
    } else {
      PutFileBytes(path, c.bytes);
    }
    EXPECT_FALSE(store::IndexesMarkedCurrent(dir.str()));
  }

  store::MarkIndexesCurrent(dir.str());
  const std::string mark = dir.str() + store::kIndexMarkName;
  PutFileBytes(mark, FileBytes(mark).substr(0, FileBytes(mark).size() - 5));
  EXPECT_FALSE(store::IndexesMarkedCurrent(dir.str())) << "a mark cut short";

  store::MarkIndexesCurrent(dir.str());
  EXPECT_EQ(store::UnmarkIndexesCurrent(dir.str()), platform::io::Ok);
  EXPECT_FALSE(std::filesystem::exists(mark));
  EXPECT_FALSE(store::IndexesMarkedCurrent(dir.str()));
  EXPECT_EQ(store::UnmarkIndexesCurrent(dir.str()), platform::io::Ok) << "no mark to remove";
}

// Made again from the mark a run found current, with only the files it changed looked at anew:
// a file changed and not named keeps its old stamp and voids the mark.
TEST(IndexMark, IsMadeAgainFromTheMarkFoundWithTheChangedFilesStampedAnew) {
  TempDir dir;
  WriteWholeYear(dir.str(), 2027);
  PutFileBytes(dir.str() + "calindex.dat", "dentist\r\n 5\r\n");
  store::MarkIndexesCurrent(dir.str());
  const std::string found = store::CurrentIndexMark(dir.str());
  ASSERT_FALSE(found.empty());

  PutFileBytes(dir.str() + "calindex.dat", "dentist\r\n 5 6\r\n");
  PutFileBytes(dir.str() + "jorindex.dat", "x\r\n\r\n");
  store::RemarkIndexesCurrent(dir.str(), found, {"calindex.dat"});
  EXPECT_FALSE(store::IndexesMarkedCurrent(dir.str())) << "jorindex.dat changed, not named";
  store::RemarkIndexesCurrent(dir.str(), found, {"calindex.dat", "jorindex.dat"});
  EXPECT_TRUE(store::IndexesMarkedCurrent(dir.str()));
  EXPECT_EQ(store::CurrentIndexMark(dir.str()), FileBytes(dir.str() + store::kIndexMarkName));
}

} // namespace
