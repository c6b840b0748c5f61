/*
 * End-to-end tests drive RunFormatter through a scripted headless keyboard and screen, then check
 * screen rows, the exit code, the report and the files left in a temporary directory. The
 * FormatterRun fixture resets program state before each test. After each test it clears injected
 * file faults and the FreeSpaceOf hook. Its Run helper also flags any scripted key left unread.
 * platform::InjectFault makes the nth create, write, flush, close or delete fail with a given
 * code, so each failure path is reached on a fixed step. One test compares an interactive run with
 * RunBatch for the same year, byte for byte.
 */
#include "formatter/formatter_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "formatter/batch_run.h"
#include "formatter/directory_checks.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "program_state.h"
#include "test_support.h"

using namespace formatter;
using testing_support::FileBytes;
using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;
using testing_support::ScreenText;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Every run that gets past the first screen types "c" and then this sentence. ConfirmationSentence
// shows which variants of it are still accepted.
const std::string kSentence = "I am sure I want to run this program to reformat calendar<Enter>";

// Month and day answers for the sixteen moving holidays of 2026, as a user would type them.
const std::string kHolidays2026 =
    "1<Enter>19<Enter>2<Enter>16<Enter>4<Enter>3<Enter>4<Enter>2<Enter>4<Enter>5<Enter>"
    "5<Enter>10<Enter>5<Enter>25<Enter>6<Enter>21<Enter>9<Enter>7<Enter>9<Enter>21<Enter>"
    "9<Enter>12<Enter>10<Enter>12<Enter>11<Enter>3<Enter>11<Enter>11<Enter>11<Enter>26<Enter>"
    "12<Enter>5<Enter>";

// Sixteen holidays skipped with an empty month.
std::string NoHolidays() {
  // An empty month answer skips its holiday without a day question, so one Enter per holiday is
  // enough. Sixteen matches the sixteen month and day pairs in kHolidays2026.
  std::string keys;
  for (int i = 0; i < 16; ++i)
    keys += "<Enter>";
  return keys;
}

// Counts every entry of the directory without recursion, so a refused run must leave nothing at
// all behind, not even a probe file.
std::size_t FileCount(const fs::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
    ++n;
  return n;
}

class FormatterRun : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }
  // Faults and the free-space hook are global. They are reset here so that a test failing midway
  // cannot leave them set for the next test.
  void TearDown() override {
    platform::ClearFaults();
    FreeSpaceOf = nullptr;
  }
  // Each call installs a fresh scripted backend and formats into the fixture's directory. A key
  // left over means the program stopped asking sooner than the script expected; this is reported,
  // but the test goes on.
  RunOutcome Run(const std::string& script) {
    platform::HeadlessBackend& screen = Headless(script);
    const RunOutcome outcome = RunFormatter(dir.str());
    EXPECT_EQ(screen.KeysLeft(), 0u) << "the run ended before its keys were used";
    return outcome;
  }
  // Every ending checked here must leave the cursor shown at column 1, row 10, with attribute 0x0F
  // and a window of the full screen. Width and height come from inclusive corners: x1 1 and x2 80
  // give 80.
  void ExpectExitState() {
    EXPECT_TRUE(platform::CursorShown());
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 10);
    EXPECT_EQ(platform::TextAttr, 0x0F);
    const platform::WindowRect w = platform::CurrentWindow();
    EXPECT_EQ(w.x2 - w.x1 + 1, 80);
    EXPECT_EQ(w.y2 - w.y1 + 1, 25);
  }
  TempDir dir;
};

} // namespace

TEST_F(FormatterRun, FullRunWritesTheSameFilesAsBatch) {
  // The stray x and F1 at the first screen, and the year 19a8 that ParseYear refuses, must not
  // derail the run. It still formats 1993 with every holiday skipped and ends on the c that lets
  // the writing proceed.
  const RunOutcome outcome =
      Run("x<F1>c" + kSentence + "19a8<Enter>1993<Enter>" + NoHolidays() + "<Esc>zc");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(ScreenRow(1), "         Kalmote installation session is over");
  EXPECT_EQ(ScreenRow(2), "         formatting done");
  ExpectExitState();
  // The ten files are the six year files, displcal.dat and the three index files, the same names
  // compared below.
  EXPECT_EQ(FileCount(dir.path()), 10u);
  // 104980 = 181 × 580: January to June 1993 is 31+28+31+30+31+30 = 181 records of 580 bytes.
  EXPECT_EQ(fs::file_size(dir.path() / "calendy.dat"), 104980u);
  // Record 4 of the second half is July 4, so its 80-byte header starts at 3 × 580 = 1740.
  EXPECT_EQ(FileBytes(dir.path() / "journalz.dat").substr(3 * 580, 80),
            "Sunday     July 4   Independence Day (journal)" + std::string(34, ' '));

  TempDir batchDir;
  TempDir runDir;
  // The interactive run types the 2026 dates of the sixteen moving holidays. The files can only
  // match if the batch run places the same ones.
  Headless("c" + kSentence + "2026<Enter>" + kHolidays2026 + "c");
  ASSERT_EQ(RunFormatter(runDir.str()).exitCode, 0);
  // Batch output and error messages both go to one stream opened on /dev/null, which keeps the
  // test log quiet.
  std::FILE* sink = std::fopen("/dev/null", "w");
  ASSERT_EQ(
      RunBatch(ParseArguments({"--year", "2026", "--yes", "--dir", batchDir.str()}), sink, sink),
      0);
  std::fclose(sink);
  for (const char* name :
       {"calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat", "newsy.dat", "newsz.dat",
        "displcal.dat", "calindex.dat", "jorindex.dat", "newindex.dat"}) {
    EXPECT_EQ(FileBytes(runDir.path() / name), FileBytes(batchDir.path() / name)) << name;
  }
}

TEST_F(FormatterRun, JunkAnswersPlaceNoHoliday) {
  // The first six holidays get month 13, month "x", an empty month, 80 characters typed into
  // the 2-character month field (it keeps "77"), month 5 with day "zz", month 4 with day 31;
  // the other ten are skipped.
  std::string keys = "c" + kSentence + "1993<Enter>13<Enter>x<Enter><Enter>" +
                     std::string(80, '7') + "<Enter>5<Enter>zz<Enter>4<Enter>31<Enter>";
  for (int i = 0; i < 10; ++i)
    keys += "<Enter>";
  Run(keys + "c");
  // calendy.dat holds 104980 / 580 = 181 records. None of their headers may name any of the first
  // six holidays, which proves that every junk answer placed nothing.
  const std::string first = FileBytes(dir.path() / "calendy.dat");
  for (std::size_t r = 0; r < first.size() / 580; ++r) {
    const std::string header = first.substr(r * 580, 80);
    for (const char* name :
         {"M.L. King", "President", "Good Friday", "Passover", "Easter", "Mother"}) {
      EXPECT_EQ(header.find(name), std::string::npos) << header;
    }
  }
  EXPECT_EQ(ScreenRow(2), "         formatting done");
}

TEST_F(FormatterRun, RefusalsCreateNothing) {
  // row1 and row2 are whole screen rows with their leading spaces. An empty year leaves both rows
  // blank.
  const struct {
    const char* what;
    std::string keys;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"Q at the first screen", "<F2>q", "Kalmote installation session is over",
       "formatting not done"},
      {"empty confirmation", "C<Enter>", "         Kalmote installation session is over",
       "         formatting not done"},
      {"no", "cno<Enter>", "         Kalmote installation session is over",
       "         formatting not done"},
      {"two spaces inside", "cI am sure I want to run this program to  reformat calendar<Enter>",
       "         Kalmote installation session is over", "         formatting not done"},
      {"empty year", "c" + kSentence + "<Enter>", "", ""},
      {"A at the last chance", "c" + kSentence + "2000<Enter>" + NoHolidays() + "<Home>a",
       "YEAR NOT INSTALLED", "Kalmote installation session is over"},
  };
  // All cases share one directory, so a file left by any earlier case would also break the later
  // counts of zero.
  for (const auto& c : cases) {
    const RunOutcome outcome = Run(c.keys);
    EXPECT_EQ(outcome.exitCode, 0) << c.what;
    EXPECT_EQ(FileCount(dir.path()), 0u) << c.what;
    EXPECT_EQ(ScreenRow(1), c.row1) << c.what;
    EXPECT_EQ(ScreenRow(2), c.row2) << c.what;
    ExpectExitState();
  }
}

TEST_F(FormatterRun, ConfirmationSentence) {
  const struct {
    const char* answer;
    bool accepted;
  } cases[] = {
      {"I am sure I want to run this program to reformat calendar", true},
      {"   I AM SURE I WANT TO RUN THIS PROGRAM TO REFORMAT CALENDAR  ", true},
      {"i am sure i want to run this program to reformat calendar", true},
      {"I am sure I want to run this program to  reformat calendar", false},
      {"I am sure I want to run this program to reformat", false},
      {"no", false},
      {"", false},
  };
  // Letter case and spaces at the ends don't matter. The words must match exactly, with single
  // spaces between them, and the last word is required.
  for (const auto& c : cases)
    EXPECT_EQ(IsConfirmation(c.answer), c.accepted) << c.answer;
}

TEST_F(FormatterRun, DirectoryAndDiskFaults) {
  // Each fault below is hit before the year question, so these keys are enough to reach it.
  const std::string toYear = "c" + kSentence;
  // The probe file cannot be created: nothing is asked, nothing created.
  platform::InjectFault(platform::FileOp::Create, 1, 150);
  EXPECT_EQ(Run(toYear).exitCode, 0);
  EXPECT_EQ(ScreenRow(2), "Disk path containing VSK.exe is probably");
  EXPECT_EQ(ScreenRow(3), "write-protected....");
  EXPECT_EQ(FileCount(dir.path()), 0u);
  platform::ClearFaults();

  // Created but not removable: the probe file stays, and so does the message.
  platform::InjectFault(platform::FileOp::Delete, 1, 5);
  EXPECT_EQ(Run(toYear).exitCode, 0);
  EXPECT_EQ(ScreenRow(15), "write error");
  ExpectExitState();
  platform::ClearFaults();
  // The probe file that could not be deleted is removed here, so the next part can again expect an
  // empty directory.
  for (const auto& e : fs::directory_iterator(dir.path()))
    fs::remove(e.path());

  // FreeSpaceOf is replaced to put the free space at the limit. 599999 is one byte short of 600000
  // and is refused; 600000 is accepted.
  FreeSpaceOf = [](const std::string&) -> std::int64_t { return 599999; };
  EXPECT_EQ(Run(toYear).exitCode, 0);
  EXPECT_EQ(ScreenRow(2), "You must have at least 600k of free disk space!");
  EXPECT_EQ(ScreenRow(6), "re-run VSK");
  EXPECT_EQ(FileCount(dir.path()), 0u);
  ExpectExitState();
  FreeSpaceOf = [](const std::string&) -> std::int64_t { return 600000; };
  EXPECT_EQ(Run(toYear + "<Enter>").exitCode, 0); // accepted: the year is asked
}

TEST_F(FormatterRun, WriteFailures) {
  const std::string all = "c" + kSentence + "1993<Enter>" + NoHolidays() + "c";
  // The disk fills while journalz.dat is written: the message, an orderly stop.
  platform::InjectFault(platform::FileOp::Write, 5, 101);
  RunOutcome outcome = Run(all);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(ScreenRow(1), "FILE WRITE ERROR");
  EXPECT_FALSE(fs::exists(dir.path() / "displcal.dat"));
  ExpectExitState();
  platform::ClearFaults();

  // A year file that cannot be closed ends the run with the error's number.
  platform::InjectFault(platform::FileOp::Close, 2, 152);
  outcome = Run(all);
  // A failed close is no orderly stop: its error code, 152, becomes the exit code and appears in
  // the report along with the file name.
  EXPECT_EQ(outcome.exitCode, 152);
  EXPECT_NE(outcome.report.find("152"), std::string::npos);
  EXPECT_NE(outcome.report.find("journaly.dat"), std::string::npos);
  ExpectExitState();
  platform::ClearFaults();

  // displcal.dat cannot be created: reported, the index files are not made.
  platform::InjectFault(platform::FileOp::Create, 8, 150); // probe, six year files, displcal
  outcome = Run(all);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(ScreenRow(1), "FILE WRITE ERROR");
  EXPECT_FALSE(fs::exists(dir.path() / "calindex.dat"));
  platform::ClearFaults();

  // What cannot be put on the disk is never called done: the six year files and displcal.dat
  // are flushed, then the directory that names them all.
  for (int flush : {1, 7, 8}) {
    // Each run injects a single flush failure. Even that must end on the error screen, with no
    // "formatting done" anywhere on the screen.
    platform::InjectFault(platform::FileOp::Flush, flush, 101);
    outcome = Run(all);
    EXPECT_EQ(outcome.exitCode, 0) << flush;
    EXPECT_EQ(ScreenRow(1), "FILE WRITE ERROR") << flush;
    EXPECT_EQ(ScreenText().find("formatting done"), std::string::npos) << flush;
    platform::ClearFaults();
  }
}

namespace {

// Sends the program SIGTERM at the first screen flush that shows the dots of July 1 (records
// 544 to 546): the user or the system asking VSK to end amid the writing.
class TermInJuly : public platform::HeadlessBackend {
public:
  // The dot count is checked after each frame is drawn, so the signal arrives between screen
  // updates while the files are being written.
  void Present(const platform::ScreenImage& cells, int col, int row, bool visible) override {
    HeadlessBackend::Present(cells, col, row, visible);
    std::size_t dots = 0;
    for (char ch : ScreenText())
      dots += ch == '.';
    // 3 × 182 counts one dot per record. The three books' 181 first-half records make 543, and the
    // three July 1 records bring it to 546.
    if (!raised && dots >= 3 * 182 + 6) { // and the 6 dots of the file names shown
      // The flag is set before raising, so the frames drawn after the signal never raise it again.
      raised = true;
      std::raise(SIGTERM);
    }
  }
  bool raised = false;
};

} // namespace

TEST_F(FormatterRun, SignalAmidTheWritingIsAFailure) {
  Headless();
  auto backend = std::make_unique<TermInJuly>();
  backend->Script(testing_support::Keys("c" + kSentence + "1993<Enter>" + NoHolidays() + "c"));
  TermInJuly& screen = *backend;
  platform::SetBackend(std::move(backend));
  // The program's handlers catch SIGTERM and record it as a stop, so the signal does not end the
  // test process.
  platform::CatchStopSignals();
  const RunOutcome outcome = RunFormatter(dir.str());
  // Default handling is restored at once, so later tests run without the program's handlers.
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    std::signal(sig, SIG_DFL);

  EXPECT_TRUE(screen.raised);
  // 128 + SIGTERM is 143 on the usual platforms, which follows the shell convention for a process
  // ended by a signal.
  EXPECT_EQ(outcome.exitCode, 128 + SIGTERM);
  EXPECT_NE(outcome.report.find("stopped by signal 15"), std::string::npos) << outcome.report;
  EXPECT_EQ(ScreenRow(1), "VSK WAS STOPPED WHILE WRITING YOUR DATA FILES");
  EXPECT_EQ(ScreenRow(2), "the files in this directory may be incomplete: re-run VSK");
  EXPECT_EQ(ScreenRow(4), "formatting not done");
  ExpectExitState();
  // The stop is acted on between months. The first half is complete at 104980 bytes, while
  // calendz.dat was created but got no bytes, and displcal.dat was never reached.
  EXPECT_EQ(fs::file_size(dir.path() / "calendy.dat"), 104980u);
  EXPECT_EQ(fs::file_size(dir.path() / "calendz.dat"), 0u);
  EXPECT_FALSE(fs::exists(dir.path() / "displcal.dat"));
}

TEST_F(FormatterRun, WrongYearIsAskedAgainWithTheReason) {
  Headless("c" + kSentence + "3001<Enter>");
  // Only one year answer is scripted. After 3001 is refused the program asks again, the headless
  // keyboard runs out and throws, and the retry screen is left for inspection.
  EXPECT_THROW(RunFormatter(dir.str()), platform::KeysExhausted);
  EXPECT_EQ(ScreenRow(3), "must be number between 1988 and 3000!");
  EXPECT_NE(ScreenRow(2).find("What year are you formatting (or enter to exit):"),
            std::string::npos);
  EXPECT_EQ(ScreenRow(1), "INSERT OFF");
}
