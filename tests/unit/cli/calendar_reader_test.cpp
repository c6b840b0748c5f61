// kal reads iCalendar files through kal-read-ics: the real reader, built beside kal, gives what
// the library function gives, for many files in one run; it refuses a bad frame; and a reader
// that is missing or dies ends the command with one line, nothing written.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "cli/arguments.h"
#include "cli/calendar_reader.h"
#include "cli/ics_read.h"
#include "cli/ics_read_frames.h"
#include "cli_year.h"
#include "test_support.h"

// posix_spawn takes the environment to pass on, and POSIX has the program declare environ itself.
extern char** environ;

using cli_testing::CliYear;
using testing_support::FileBytes;
using testing_support::PutFileBytes;

namespace {

// Components are spliced in as given between the calendar's header and END line, so each must end
// in CRLF.
std::string Calendar(const std::string& components) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n" + components +
         "END:VCALENDAR\r\n";
}

// The calendar holds a timed event, an all-day event whose exclusive DTEND gives it two days (6
// and 7 January), and a VTODO.
const std::string kTimedAndAllDay =
    Calendar("BEGIN:VEVENT\r\nUID:a@x\r\nDTSTART:20260105T091500\r\n"
             "SUMMARY:Standup\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:b@x\r\nDTSTART;VALUE=DATE:20260106\r\n"
             "DTEND;VALUE=DATE:20260108\r\nSUMMARY:Away\r\nEND:VEVENT\r\n"
             "BEGIN:VTODO\r\nUID:c@x\r\nSUMMARY:Later\r\nEND:VTODO\r\n");
// A journal entry carrying kal's own properties and a Highlighted category.
const std::string kMarkedByKal =
    Calendar("BEGIN:VJOURNAL\r\nUID:20260210-diary-1@kalmote\r\nDTSTART;VALUE=DATE:20260210\r\n"
             "SUMMARY:Dear diary\r\nCATEGORIES:diary,Highlighted\r\nX-KALMOTE-BOOK:diary\r\n"
             "X-KALMOTE-TEXT;X-KALMOTE-LEADING-BLANKS=2:Dear diary\r\nEND:VJOURNAL\r\n");
// Month 13 makes this DTSTART invalid.
const std::string kBroken =
    Calendar("BEGIN:VEVENT\r\nDTSTART:20261399\r\nSUMMARY:x\r\nEND:VEVENT\r\n");

// 96 bytes hold the numeric fields, and snprintf cuts anything longer. The text and UID are
// appended after the buffer, whole.
std::string Fields(const cli::ReadEntry& e) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d book %d %s%smin %d line %d order %zu | ", e.year,
                e.month, e.day, e.book, e.highlighted ? "high " : "", e.fromKal ? "kal " : "",
                e.minutes, e.line, e.order);
  return text + e.text + " | " + e.uid;
}

std::vector<std::string> Lines(const cli::CalendarRead& read) {
  std::vector<std::string> lines;
  for (const cli::ReadEntry& e : read.entries)
    lines.push_back(Fields(e));
  // The skipped count is the last line, so every comparison of Lines covers it too.
  lines.push_back("skipped " + std::to_string(read.skipped));
  return lines;
}

// The processes this test program has started and not yet reaped.
std::vector<pid_t> Children() {
  // Each /proc/<pid>/stat starts with the pid, name, state and parent pid. Entries that are not
  // processes have no stat file, so the read fails and they are skipped. A child that exited but
  // is not yet reaped still names this process as parent.
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  while (dirent* item = ::readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + item->d_name + "/stat");
    std::string pid, name, state;
    pid_t parent = 0;
    if (stat >> pid >> name >> state >> parent && parent == ::getpid()) {
      found.push_back(std::stoi(pid));
    }
  }
  ::closedir(proc);
  return found;
}

TEST(CalendarReader, GivesWhatTheLibraryGivesForManyFilesInOneRun) {
  // KAL_READ_ICS names the reader program built with the tests.
  cli::UseReaderProgram(KAL_READ_ICS);
  cli::CalendarReadOptions options;
  options.years = {2026};
  options.journalBook = 3;
  {
    cli::CalendarReader reader;
    // The reader starts no process when constructed; its child appears with the first Read.
    EXPECT_TRUE(Children().empty()) << "started before the first file";
    const cli::CalendarRead first = reader.Read(kTimedAndAllDay, "a.ics", options);
    // Minutes 555 = 9 × 60 + 15. "line" is the line of each component's BEGIN (4 and 9), and
    // "order" is its place among the components. Both days of the all-day event share these, and
    // the VTODO is the one skipped.
    EXPECT_EQ(Lines(first),
              (std::vector<std::string>{
                  "2026-01-05 book 1 min 555 line 4 order 0 | 9:15 Standup | a@x",
                  "2026-01-06 book 1 min -1 line 9 order 1 | Away | b@x",
                  "2026-01-07 book 1 min -1 line 9 order 1 | Away | b@x", "skipped 1"}));
    const std::vector<pid_t> started = Children();
    ASSERT_EQ(started.size(), 1u);

    // The in-process ReadCalendar gives the reference message for the broken calendar.
    std::string inProcess, throughReader;
    try {
      cli::ReadCalendar(kBroken, "b.ics", options);
    } catch (const cli::Failure& failure) {
      inProcess = failure.message;
    }
    // Sent ahead of their answers: the failure of one leaves the next answer in step.
    reader.Send(kBroken, "b.ics", options);
    reader.Send(kMarkedByKal, "c.ics", options);
    try {
      // A ReaderFault would mean the channel to the reader failed. A Failure is the calendar's own
      // refusal, passed back with the library's message.
      reader.Receive();
    } catch (const cli::ReaderFault& fault) {
      ADD_FAILURE() << "a fault of the reader's: " << fault.message;
    } catch (const cli::Failure& failure) {
      throughReader = failure.message;
    }
    EXPECT_FALSE(inProcess.empty());
    EXPECT_EQ(throughReader, inProcess);

    // This second Receive gets the answer to the second Send, so the failure did not shift the
    // answers.
    const cli::CalendarRead marked = reader.Receive();
    EXPECT_EQ(Lines(marked), Lines(cli::ReadCalendar(kMarkedByKal, "c.ics", options)));
    // Book 3 comes from options.journalBook, and "high" comes with the Highlighted category. The
    // text keeps the two leading blanks named by X-KALMOTE-LEADING-BLANKS=2.
    EXPECT_EQ(Lines(marked),
              (std::vector<std::string>{
                  "2026-02-10 book 3 high kal min -1 line 4 order 0 |   Dear diary | "
                  "20260210-diary-1@kalmote",
                  "skipped 0"}));
    EXPECT_EQ(Children(), started) << "one reader for every file of the run";
  }
  // Once the reader leaves scope, its child must already be reaped.
  EXPECT_TRUE(Children().empty()) << "the reader is left unreaped";
}

// A frame that breaks the rules ends the reader with one line and no answer.
TEST(CalendarReader, TheReaderRefusesABadFrame) {
  cli::CalendarReadOptions options;
  options.years = {2026};
  const std::string good = cli::RequestPayload(kTimedAndAllDay, "a.ics", options);
  // A frame is the payload's length as four little-endian bytes, then the payload; a 300-byte
  // payload gets 2C 01 00 00.
  auto framed = [](const std::string& payload) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                       static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)} +
           payload;
  };
  std::string noYears = good;
  // Zeroing the payload's first byte draws the message "0 years", so the reader takes that byte as
  // a count of years.
  noYears[0] = 0;
  struct Case {
    const char* what;
    std::string input;
    const char* why;
  } cases[] = {
      {"over the cap", std::string("\xFF\xFF\xFF\x7F", 4) + good, "a frame longer than"},
      {"cut short", framed(good).substr(0, 100), "the input ends inside a frame"},
      {"text past its end", framed(good.substr(0, good.size() - 1)), "a calendar of"},
      {"bytes left over", framed(good + "x"), "1 bytes after its last field"},
      {"no years", framed(noYears), "0 years"},
  };
  // Each bad input follows one good frame, which the reader must answer before refusing. The bad
  // inputs are a declared length of 0x7FFFFFFF, over the cap; a frame cut to 100 bytes; a frame
  // one byte short of its calendar; and one byte too many.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    PutFileBytes(dir.path() / "in", framed(good) + c.input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from the prepared file and both outputs go to files, so the reader runs
    // without kal.
    posix_spawn_file_actions_addopen(&actions, 0, (dir.path() / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir.path() / "out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, (dir.path() / "err").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    char* argv[] = {const_cast<char*>(KAL_READ_ICS), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, KAL_READ_ICS, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    const std::string err = FileBytes(dir.path() / "err");
    EXPECT_EQ(err.rfind("kal-read-ics: a bad request: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The good frame before it was answered in full, and nothing after it.
    const std::string out = FileBytes(dir.path() / "out");
    // The first four bytes of the output are the answer's length. The rest must parse as the good
    // frame's answer with three entries, and since ParseAnswer refuses extra bytes, no second
    // answer follows.
    ASSERT_GE(out.size(), 4u);
    cli::CalendarAnswer parsed;
    std::string why;
    EXPECT_TRUE(cli::ParseAnswer(out.substr(4), parsed, why)) << why;
    EXPECT_EQ(parsed.read.entries.size(), 3u);
  }
}

// kal takes no answer that is not whole and exact: every shorter piece of a good one is refused.
TEST(CalendarReader, KalRefusesEveryPieceOfAnAnswer) {
  cli::CalendarReadOptions options;
  options.years = {2026};
  cli::CalendarAnswer answer;
  answer.read = cli::ReadCalendar(kTimedAndAllDay, "a.ics", options);
  const std::string whole = cli::AnswerPayload(answer);
  cli::CalendarAnswer parsed;
  std::string why;
  ASSERT_TRUE(cli::ParseAnswer(whole, parsed, why)) << why;
  EXPECT_EQ(Lines(parsed.read), Lines(answer.read));
  // Every prefix of the answer, including the empty one, must be refused, and so must the answer
  // with one byte added.
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(cli::ParseAnswer(whole.substr(0, size), parsed, why)) << size;
  EXPECT_FALSE(cli::ParseAnswer(whole + "x", parsed, why));
}

TEST(CalendarReader, IsLookedForBesideKalThenInLibexec) {
  // Beside kal means the reader's name appended to kal's directory. The installed place is
  // libexec/kalmote under the parent of kal's bin directory.
  EXPECT_EQ(cli::ReaderBeside("/home/u/kal/build"), "/home/u/kal/build/kal-read-ics");
  EXPECT_EQ(cli::ReaderInstalled("/usr/local/bin"), "/usr/local/libexec/kalmote/kal-read-ics");
}

// Import and sync end with one line naming the reader tried, exit 1, and write nothing.
TEST(CalendarReader, AMissingOrDyingReaderEndsTheCommandWithOneLine) {
  struct Case {
    const char* reader; // a file in the test's directory; none: missing
    const char* script;
    const char* says;
  } cases[] = {
      {"nowhere/kal-read-ics", nullptr,
       "cannot find kal-read-ics, which reads iCalendar files for "
       "kal: WORK/nowhere/kal-read-ics is not there"},
      {"dies", "#!/bin/sh\nexit 3\n", "the iCalendar reader WORK/dies ended before it"},
  };
  // Both reader failures are tried for import and for sync, each with a fresh year.
  for (const Case& c : cases) {
    for (const char* command : {"import", "sync"}) {
      SCOPED_TRACE(std::string(c.reader) + " " + command);
      CliYear year;
      const std::string path = year.work.str() + c.reader;
      if (c.script != nullptr) {
        // The script exits 3 without reading its input.
        PutFileBytes(path, c.script);
        ::chmod(path.c_str(), 0700);
      }
      cli::UseReaderProgram(path);
      // Big enough that the reader's end meets kal still writing: a broken pipe, not a signal.
      std::string many;
      for (int i = 0; i < 20000; ++i)
        many += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) +
                "@x\r\nDTSTART;VALUE=DATE:20260301\r\nSUMMARY:x\r\nEND:VEVENT\r\n";
      std::filesystem::create_directory(year.work.path() / "vdir");
      PutFileBytes(year.work.path() / "vdir" / "one.ics", Calendar(many.substr(0, 80)));
      PutFileBytes(year.work.path() / "in.ics", Calendar(many));
      // The six year files are concatenated so one comparison before and after shows nothing was
      // written.
      auto yearFiles = [&] {
        std::string bytes;
        for (const char* name : {"calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat",
                                 "newsy.dat", "newsz.dat"})
          bytes += FileBytes(year.FilePath(name));
        return bytes;
      };
      const std::string before = yearFiles();

      const cli_testing::Outcome result = std::string(command) == "import"
                                              ? year.Kal({"import", year.work.str() + "in.ics"})
                                              : year.Kal({"sync", year.work.str() + "vdir"});
      EXPECT_EQ(result.code, 1);
      std::string says = c.says;
      // The expected message is completed with the work directory's path.
      says.replace(says.find("WORK/"), 5, year.work.str());
      // The message starts with "kal <command>: " and is the only line. It must also hold the
      // closing words of its own command.
      EXPECT_EQ(result.err.rfind("kal " + std::string(command) + ": " + says, 0), 0u) << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      EXPECT_NE(result.err.find(std::string(command) == "import" ? "; nothing was imported\n"
                                                                 : "; nothing was changed\n"),
                std::string::npos)
          << result.err;
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(yearFiles(), before);
      // No reader process may be left behind after the failure.
      EXPECT_TRUE(Children().empty());
    }
  }
}

} // namespace
