/*
 * Tests WriteYearFiles, WriteCalendarFile and CreateIndexFiles directly on a temporary directory.
 * Each year file is a run of 580-byte records, each an 80-byte header and two 250-byte fields. The
 * y files hold January to June and the z files July to December. A counting FormatProgress reports
 * how many records were built. Injected file faults are cleared after each test and before each
 * failure case.
 */
#include "formatter/year_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formatter/calendar_file.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "test_support.h"

using namespace formatter;
using testing_support::FileBytes;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Records are numbered from 1, so record 60 begins at byte 59 × 580 = 34220.
std::string Header(const fs::path& file, int record) {
  return FileBytes(file).substr(static_cast<std::size_t>(record - 1) * 580, 80);
}

// Pads a header text with spaces to the 80-byte header width.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct CountingProgress : FormatProgress {
  int records = 0, months = 0;
  void RecordBuilt() override { ++records; }
  void MonthDone() override { ++months; }
};

const char* const kYearFiles[] = {"calendy.dat",  "calendz.dat", "journaly.dat",
                                  "journalz.dat", "newsy.dat",   "newsz.dat"};

class YearFiles : public ::testing::Test {
protected:
  void TearDown() override { platform::ClearFaults(); }
  WriteResult Format(const char* year) {
    CountingProgress progress;
    const WriteResult r =
        WriteYearFiles(dir.str(), MakeYearCalendar(year), FreshHolidayTable(), progress);
    records = progress.records;
    return r;
  }
  TempDir dir;
  int records = 0;
};

} // namespace

TEST_F(YearFiles, Sizes1993And2000) {
  const struct {
    const char* year;
    std::uintmax_t firstHalf;
    int records;
  } cases[] = {{"1993", 104980, 1095}, {"2000", 105560, 1098}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Format(c.year).ok()) << c.year;
    EXPECT_EQ(records, c.records) << c.year;
    // Even indices of kYearFiles are the y files, the first half.
    for (int n = 0; n < 6; ++n) {
      EXPECT_EQ(fs::file_size(dir.path() / kYearFiles[n]), n % 2 == 0 ? c.firstHalf : 106720u)
          << c.year << " " << kYearFiles[n];
    }
  }
  // In 2000, record 60 is 31 January days plus 29, which is February 29.
  EXPECT_EQ(Header(dir.path() / "calendy.dat", 60), Padded("Tuesday     February 29 (appoint)"));
}

TEST_F(YearFiles, Records1993) {
  ASSERT_TRUE(Format("1993").ok());
  const std::string first = FileBytes(dir.path() / "calendy.dat").substr(0, 580);
  // Record n is day n of its half, but record 1 of the first half carries the general-list header.
  // The two 250-byte fields of a fresh record each hold "-1" followed by spaces.
  EXPECT_EQ(first.substr(0, 80), Padded(" 1993 General List    (Process like any day) (appoint)"));
  EXPECT_EQ(first.substr(80, 250), "-1" + std::string(248, ' '));
  EXPECT_EQ(first.substr(330, 250), "-1" + std::string(248, ' '));
  EXPECT_EQ(Header(dir.path() / "calendy.dat", 2), Padded("Saturday     January 2 (appoint)"));
  EXPECT_EQ(Header(dir.path() / "journalz.dat", 4),
            Padded("Sunday     July 4   Independence Day (journal)"));
  EXPECT_EQ(Header(dir.path() / "newsy.dat", 1),
            Padded(" 1993 General List    (Process like any day) (diary)"));
  // 184 is the last second-half record: 31+31+30+31+30+31 days from July to December.
  EXPECT_EQ(Header(dir.path() / "newsz.dat", 184), Padded("Friday     December 31 (diary)"));
}

TEST_F(YearFiles, FailuresByStep) {
  using platform::FileOp;
  const struct {
    const char* what;
    FileOp op;
    int nth, code;
    WriteResult::Kind kind;
    std::string doing;
  } cases[] = {
      {"mark of the formatting not made", FileOp::Create, 1, 150, WriteResult::FileWriteError,
       "creating .vskformatting"},
      {"mark not on the disk", FileOp::Flush, 1, 101, WriteResult::FileWriteError,
       "flushing the directory " + dir.str()},
      {"first-half file not created", FileOp::Create, 3, 150, WriteResult::RunTimeError,
       "creating journaly.dat"},
      {"second-half file not created", FileOp::Create, 5, 150, WriteResult::FileWriteError,
       "creating calendz.dat"},
      {"disk full midway", FileOp::Write, 5, 101, WriteResult::FileWriteError,
       "writing journalz.dat"},
      {"file not closed", FileOp::Close, 1, 152, WriteResult::RunTimeError, "closing calendy.dat"},
      {"not flushed to the disk", FileOp::Flush, 5, 101, WriteResult::FileWriteError,
       "flushing calendz.dat"},
  };
  // Taken together, the cases show the order of the steps. Creates run mark, calendy, journaly,
  // then calendz, so create 3 and create 5 land on those files. Flushes start with the directory.
  // The step that fails decides whether the result is a write error or a run-time error.
  for (const auto& c : cases) {
    platform::ClearFaults();
    platform::InjectFault(c.op, c.nth, c.code);
    const WriteResult r = Format("1993");
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.what, c.doing) << c.what;
  }
}

TEST_F(YearFiles, SignalStopsTheWritingAtTheNextMonth) {
  // SIGTERM while July is built: the first half is on disk, the second half is not written.
  struct SignalInJuly : FormatProgress {
    int months = 0;
    void MonthDone() override {
      // The stop raised at the seventh MonthDone leaves the whole first half written and no byte
      // of the second half: newsz.dat exists with size 0.
      if (++months == 7) std::raise(SIGTERM);
    }
  } progress;
  platform::CatchStopSignals();
  const WriteResult r =
      WriteYearFiles(dir.str(), MakeYearCalendar("1993"), FreshHolidayTable(), progress);
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    std::signal(sig, SIG_DFL);
  EXPECT_EQ(r.kind, WriteResult::Stopped);
  EXPECT_EQ(r.code, SIGTERM);
  EXPECT_EQ(progress.months, 7);
  EXPECT_EQ(fs::file_size(dir.path() / "newsy.dat"), 104980u);
  EXPECT_EQ(fs::file_size(dir.path() / "newsz.dat"), 0u);
  // WriteYearFiles takes the caught signal itself, so nothing is pending once it returns.
  EXPECT_EQ(platform::TakeStopSignal(), 0) << "the stop was left for a key wait to act on";
}

TEST_F(YearFiles, CalendarAndIndexFiles) {
  ASSERT_TRUE(WriteCalendarFile(dir.str(), MakeYearCalendar("1993")).ok());
  const std::string text = FileBytes(dir.path() / "displcal.dat");
  // The first line is 72 bytes: "January" plus 21 spaces, "February" plus 20 spaces, and 16 bytes
  // of "March     1993" with CR LF.
  EXPECT_EQ(text.substr(0, 72), "January" + std::string(21, ' ') + "February" +
                                    std::string(20, ' ') + "March     1993\r\n");
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 38u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  platform::InjectFault(platform::FileOp::Flush, 1, 101);
  EXPECT_EQ(WriteCalendarFile(dir.str(), MakeYearCalendar("1993")).what, "flushing displcal.dat");
  platform::ClearFaults();

  // An index file that already has text is still left empty, so CreateIndexFiles truncates
  // existing files as well as creating missing ones.
  std::ofstream(dir.path() / "jorindex.dat") << "old topics\r\n";
  ASSERT_TRUE(CreateIndexFiles(dir.str()).ok());
  for (const char* name : {"calindex.dat", "jorindex.dat", "newindex.dat"}) {
    EXPECT_EQ(fs::file_size(dir.path() / name), 0u) << name;
  }
  // The second create is jorindex.dat. The failure stops CreateIndexFiles there, so newindex.dat,
  // removed just before, is not made again.
  platform::InjectFault(platform::FileOp::Create, 2, 150);
  fs::remove(dir.path() / "newindex.dat");
  const WriteResult r = CreateIndexFiles(dir.str());
  EXPECT_EQ(r.kind, WriteResult::FileWriteError);
  EXPECT_FALSE(fs::exists(dir.path() / "newindex.dat")); // the files after it are not made
}
