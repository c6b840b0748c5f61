// The pieces of the command line: dates, texts, iCalendar lines, and every refusal in one line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/date_argument.h"
#include "cli/ics_text.h"
#include "cli/text_codec.h"
#include "cli_year.h"
#include "platform/clock.h"
#include "platform/files.h"

using cli_testing::CliYear;

namespace {

// Every case resolves against the data year 2026 with the clock at 2026-03-10, day 69 (31 + 28 +
// 10). Moves count from that day and cross year ends. "+297" is 69 + 297 = 366, one past 2026's
// 365 days, so day 1 of 2027. "-69" lands on day 0, which is the last day (365) of 2025.
TEST(CliDates, TakesIsoDatesAndTheWordsOfTheNavigationCommand) {
  CliYear fixture; // today is 2026-03-10, day 69
  const cli::Year year{fixture.dir(), 2026, 0};
  struct Case {
    std::string text;
    int year, day;
  };
  // Month words name a day of the data year; ISO dates, "today" and moves name their own.
  const Case dates[] = {
      {"2026-01-05", 2026, 5},  {"2026-12-31", 2026, 365}, {"jan 5", 2026, 5},
      {"January 05", 2026, 5},  {"sept 9", 2026, 252},     {"Dec 31", 2026, 365},
      {"today", 2026, 69},      {"TOD", 2026, 69},         {"+3", 2026, 72},
      {"-68", 2026, 1},         {"+1000", 2026, 169},      {"list", 2026, 1},
      {"2025-03-01", 2025, 60}, {"2028-02-29", 2028, 60},  {"+297", 2027, 1},
      {"-69", 2025, 365},       {"+999", 2028, 338},       {"-0", 2026, 69},
  };
  // Day numbers count from 1 on January 1. "sept 9" has 31+28+31+30+31+30+31+31 = 243 days before
  // September, plus 9 gives 252. "2025-03-01" is 31 + 28 + 1 = 60, and "2028-02-29" is 31 + 29 =
  // 60 in a leap year.
  for (const Case& c : dates) {
    const cli::DatePlace place = cli::ResolveDate(c.text, year);
    EXPECT_EQ(place.year, c.year) << c.text;
    EXPECT_EQ(place.day, c.day) << c.text;
  }

  // All these are refused with exit code 2. "feb 29" and "2026-02-29" fail because 2026 has no 29
  // February. "feb 30" and month 13 are impossible dates, "mr" is no month word, and the empty
  // text is refused too.
  const std::pair<std::string, int> refused[] = {
      {"feb 29", 2}, {"feb 30", 2}, {"2026-13-01", 2}, {"2026-02-29", 2}, {"mr 3", 2}, {"", 2},
  };
  for (const auto& [text, code] : refused) {
    // A date that resolves counts as a test failure here; each refusal must arrive as a
    // cli::Failure that carries its exit code.
    try {
      cli::ResolveDate(text, year);
      ADD_FAILURE() << text << " was taken";
    } catch (const cli::Failure& failure) {
      EXPECT_EQ(failure.exitCode, code) << text << ": " << failure.message;
    }
  }
  // The clock moves past the data year to 2027-01-02. "today" and moves follow the clock, so "-2"
  // reaches day 0 and falls back to day 365 of 2026. A month word still names a day of the data
  // year 2026.
  platform::DateTime nextYear;
  nextYear.year = 2027;
  nextYear.month = 1;
  nextYear.day = 2;
  platform::SetClock(nextYear);
  EXPECT_EQ(cli::ResolveDate("today", year).year, 2027);
  EXPECT_EQ(cli::ResolveDate("today", year).day, 2);
  EXPECT_EQ(cli::ResolveDate("-2", year).year, 2026);
  EXPECT_EQ(cli::ResolveDate("-2", year).day, 365);
  EXPECT_EQ(cli::ResolveDate("jan 2", year).year, 2026);
}

TEST(CliText, Utf8InAndOutOfTheCodePage) {
  EXPECT_EQ(cli::Utf8OfCodePage("A\x82\xE1\x01\x1B\x7F"), "Aéß☺←⌂");
  const std::pair<std::string, std::string> taken[] = {{"plain", "plain"},
                                                       {"Café", "Caf\x82"},
                                                       {"½ £5", "\xAB \x9C"
                                                                "5"},
                                                       {"μ", "\xE6"}};
  for (const auto& [utf8, bytes] : taken) {
    std::string out, why;
    EXPECT_TRUE(cli::CodePageOfUtf8(utf8, out, why)) << utf8;
    EXPECT_EQ(out, bytes);
  }
  const std::string refused[] = {"\x1B[31m", "a\nb",         "\x7F", "\xC2\x85", "\xC3",
                                 "\xC0\xAF", "\xED\xA0\x80", "€",    "😀"};
  for (const std::string& utf8 : refused) {
    std::string out, why;
    EXPECT_FALSE(cli::CodePageOfUtf8(utf8, out, why)) << utf8;
  }
}

// One content line as export writes it: the head as it is, the value from code page bytes, then
// folded and ended.
std::string IcsTextLine(std::string_view head, std::string_view bytes) {
  // The buffer is sized for the worst case before anything is written: each code page byte may
  // grow to kMaxOctetsPerCodePageByte octets, plus kPutSlack. FoldRoom of that size then adds
  // space for the breaks, so FoldLine can insert them in the same buffer after PutCodePageText.
  std::string room(head.size() + bytes.size() * cli::kMaxOctetsPerCodePageByte + cli::kPutSlack,
                   '\0');
  room.resize(room.size() + cli::FoldRoom(room.size()));
  // The head is copied byte for byte without conversion, and the value is escaped and turned into
  // UTF-8 after it. FoldLine then breaks the whole line in place and returns its new end.
  char* at = std::copy(head.begin(), head.end(), room.data());
  at = cli::PutCodePageText(at, bytes);
  at = cli::FoldLine(room.data(), at);
  return std::string(room.data(), at) + "\r\n";
}

TEST(CliIcs, EscapesTextAndFoldsAt75Octets) {
  // Commas, semicolons and backslashes gain a backslash; a colon in the value does not.
  const std::pair<std::string, std::string> escaped[] = {{"a,b;c\\d", "a\\,b\\;c\\\\d"},
                                                         {"plain: text", "plain: text"}};
  for (const auto& [text, want] : escaped)
    EXPECT_EQ(IcsTextLine("", text), want + "\r\n");

  // Code page 82h is "é", two octets in UTF-8.
  const std::string a75(75, 'a');
  const std::string e37(37, '\x82');
  std::string e37utf8;
  for (int i = 0; i < 37; ++i)
    e37utf8 += "é";
  // Folding counts octets. A first line keeps up to 75, and each continuation line starts with one
  // space and holds up to 74 more. In the third case, 75 + 74 + 1 octets therefore make three
  // lines.
  const struct {
    std::string line, want;
  } folded[] = {
      {a75, a75 + "\r\n"},
      {a75 + "b", a75 + "\r\n b\r\n"},
      {a75 + std::string(74, 'b') + "c", a75 + "\r\n " + std::string(74, 'b') + "\r\n c\r\n"},
      // 74 octets of "é" and "a" then a two-octet "é" that would end at octet 76: it
      // moves on.
      {e37 + "\x82", e37utf8 + "\r\n é\r\n"},
      {"xyz" + e37 + "\x82",
       "xyz" + e37utf8.substr(0, 72) + "\r\n " + e37utf8.substr(72) + "é\r\n"},
  };
  // In the last case, "xyz" and 36 "é" fill exactly 3 + 72 = 75 octets. The 37th "é" therefore
  // opens the continuation line, and the final one follows it.
  for (const auto& [line, want] : folded) {
    SCOPED_TRACE(line);
    EXPECT_EQ(IcsTextLine("", line), want);
    // The same, split between an ASCII head and the value: the head's octets count too.
    if (static_cast<unsigned char>(line[0]) < 0x80) {
      EXPECT_EQ(IcsTextLine(std::string_view(line).substr(0, 3), line.substr(3)), want);
    }
  }

  // Code page bytes become their glyphs, three octets each where the glyph needs them.
  std::string smileys;
  for (int i = 0; i < 22; ++i)
    smileys += "\u263A";
  std::string more;
  for (int i = 0; i < 8; ++i)
    more += "\u263A";
  // "SUMMARY:" takes 8 octets, and 22 three-octet glyphs bring the line to 74. A 23rd would end at
  // octet 77, so the fold comes before it. The 8 remaining glyphs, the "é" and the escaped
  // semicolon follow on the continuation line.
  EXPECT_EQ(IcsTextLine("SUMMARY:", std::string(30, '\x01') + "\x82;"),
            "SUMMARY:" + smileys + "\r\n " + more + "é\\;\r\n");
}

// One refused command line: its arguments, the withDir flag passed to CliYear::Kal, the expected
// exit code, and a piece of text the error message must contain.
struct Refusal {
  std::vector<std::string> arguments;
  bool withDir;
  int code;
  std::string says;
};

TEST(CliErrors, EachRefusalIsOneLineWithItsExitCode) {
  CliYear year;
  testing_support::TempDir empty;
  const std::string outputDir = year.work.str();
  // In this table, exit code 2 goes with a malformed command line. Code 1 goes with a well-formed
  // command that fails against the data or files. For example, "+300" is 69 + 300 = 369, day 4 of
  // 2027, outside the data year. The withDir = false rows reach the start-up file and --dir
  // checks.
  const Refusal refusals[] = {
      {{"agenda", "--days", "0"}, true, 2, "--days must be a number from 1 to 366"},
      {{"agenda", "--days", "100000"}, true, 2, "--days must be a number"},
      {{"agenda", "--days", "-1"}, true, 2, "--days must be a number"},
      {{"agenda", "--colour"}, true, 2, "unknown option --colour"},
      {{"agenda", "jan", "5"}, true, 2, "give one DATE"},
      {{"agenda", "--book", "a"}, true, 2, "no book \"a\""},
      {{"agenda", "--format", "xml"}, true, 2, "--format must be text|json"},
      {{"agenda", "--book"}, true, 2, "--book needs a value"},
      {{"agenda", "+300"}, true, 1, "2027 is outside the data year 2026"},
      {{"search"}, true, 2, "give a QUERY"},
      {{"search", "dentist", "and"}, true, 2, "request illogical or too complicated"},
      {{"search", "(a"}, true, 2, "request illogical"},
      {{"search", "\xE6\x97\xA5"}, true, 2, "(U+65E5), a character the code page lacks"},
      {{"search", "bad \xFF byte"}, true, 2, "not valid UTF-8"},
      {{"search", "a", "--mode", "boolean"}, true, 2, "--mode must be plain|line|fuzzy"},
      {{"search", "a", "--from", "xyz"}, true, 2, "--from must be a month"},
      {{"export"}, true, 2, "give --format json, ics or txt"},
      {{"export", "--format", "csv"}, true, 2, "--format must be json|ics|txt"},
      {{"export", "--format", "json", "--output", outputDir}, true, 1, "a directory"},
      {{"agenda"}, false, 1, "no start-up file (./calnew2.cfg or ~/.config/kalmote/calnew2.cfg)"},
      {{"agenda", "--config", "nowhere.cfg"}, false, 1, "cannot read the start-up file"},
      {{"agenda", "--dir", empty.str()}, false, 1, "is not a year directory"},
      {{"agenda", "--dir", empty.str() + "nowhere"}, false, 1, "no data directory"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    const auto result = year.Kal(r.arguments, r.withDir);
    EXPECT_EQ(result.code, r.code);
    EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
    // The first newline's index equals the last index, so the message is exactly one line, and
    // standard output stays empty.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    EXPECT_EQ(result.out, "");
  }
}

// A line pasted where one word was due is quoted short, not echoed whole to the terminal.
TEST(CliErrors, AnOverlongArgumentIsQuotedShortInItsMessage) {
  CliYear year;
  // Each argument is 100 KiB, far beyond the 1024 bytes allowed for the whole message. It must
  // therefore be shortened and marked with an ellipsis (U+2026).
  const std::string huge(100 * 1024, 'x');
  // This query is "(" and 50 KiB of spaces, with its only non-ASCII characters, two "é", at the
  // very end.
  const std::string hugeUtf8 = "(" + std::string(50 * 1024, ' ') + "\xC3\xA9\xC3\xA9";
  const std::vector<std::string> cases[] = {
      {"agenda", huge},           {"agenda", "+" + huge},          {"agenda", "--book", huge},
      {"agenda", "--days", huge}, {"agenda", "--" + huge},         {"search", "(" + huge},
      {"search", hugeUtf8},       {"search", "a", "--from", huge}, {"export", "--format", huge},
  };
  for (const auto& arguments : cases) {
    // The trace shows only the first ten bytes of the second argument, so the test's own output
    // stays short.
    SCOPED_TRACE(arguments[0] + " " + arguments[1].substr(0, 10));
    const auto result = year.Kal(arguments);
    EXPECT_NE(result.code, 0);
    EXPECT_LT(result.err.size(), 1024u);
    EXPECT_NE(result.err.find("\u2026"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
  }
  // A short one is quoted whole.
  EXPECT_NE(year.Kal({"agenda", "--book", "xyz"}).err.find("\"xyz\""), std::string::npos);
}

TEST(CliErrors, OutputToAProtectedPlaceFailsAndLeavesTheOldFile) {
  CliYear year;
  const std::string target = year.work.str() + "year.json";
  testing_support::PutFileBytes(target, "old");
  // Only the first file creation fails, as write-protected. Faults are cleared right after the run
  // so that the checks and the second export see working files.
  platform::InjectFault(platform::FileOp::Create, 1, platform::io::WriteProtected);
  const auto result = year.Kal({"export", "--format", "json", "--output", target});
  platform::ClearFaults();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("cannot write"), std::string::npos);
  // The failed export leaves the old bytes untouched; an unhindered second run then replaces them.
  EXPECT_EQ(testing_support::FileBytes(target), "old");
  EXPECT_EQ(year.Kal({"export", "--format", "json", "--output", target}).code, 0);
  EXPECT_EQ(testing_support::FileBytes(target).substr(0, 14), "{\"year\": 2026,");
}

TEST(CliErrors, OutputToAPipeOrALinkIsWrittenIntoNotReplacedByAFile) {
  CliYear year;
  const std::string pipe = year.work.str() + "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The read end is opened without blocking before kal runs. Kal's open for writing therefore
  // finds a reader, and the exported bytes wait in the pipe after kal exits until read here.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto result = year.Kal({"export", "--format", "json", "--output", pipe});
  EXPECT_EQ(result.code, 0) << result.err;
  // The buffer holds 14 bytes plus a zero byte, so EXPECT_STREQ sees a terminated string.
  char head[15] = {};
  EXPECT_EQ(::read(reader, head, 14), 14);
  ::close(reader);
  EXPECT_STREQ(head, "{\"year\": 2026,");
  // The path must still be a FIFO: the output went through it and did not replace it with a new
  // regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  // A link (such as /dev/stdout) stays a link, and what it names gets the output.
  const std::string target = year.work.str() + "target.json";
  // The old contents have no newline, so a final '\n' shows the file was cut to the new output
  // rather than partly overwritten.
  testing_support::PutFileBytes(target, "old contents, longer than the output's first line");
  std::filesystem::create_symlink(target, year.work.str() + "link.json");
  EXPECT_EQ(year.Kal({"export", "--format", "json", "--output", "link.json"}).code, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(year.work.str() + "link.json"));
  EXPECT_EQ(testing_support::FileBytes(target).substr(0, 14), "{\"year\": 2026,");
  EXPECT_EQ(testing_support::FileBytes(target).back(), '\n');
}

// However the output is named, it is never one of the year's files: refused before a byte is
// written, and the year stays as it was.
TEST(CliErrors, OutputIsNeverAFileOfTheYear) {
  CliYear year;
  const std::string work = year.work.str();
  // The year's files are reached five ways: an absolute path, a path relative to the work
  // directory, a path that leaves the data directory and returns through "..", a symbolic link,
  // and a hard link. The hard link is the same file under an unrelated name, so a check of the
  // path text alone would miss it.
  std::filesystem::create_symlink(year.FilePath("calendz.dat"), work + "soft.json");
  std::filesystem::create_hard_link(year.FilePath("newsy.dat"), work + "hard.json");
  const std::string relative =
      std::filesystem::relative(year.FilePath("journalz.dat"), year.work.path()).string();
  std::vector<std::string> names;
  // Every file in the data directory is read first, so a write by any format to any of them shows
  // up afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(year.data.path()))
    names.push_back(entry.path().filename().string());
  std::vector<std::string> before;
  for (const std::string& name : names)
    before.push_back(testing_support::FileBytes(year.FilePath(name)));

  // calindex.dat does not exist yet; it is refused all the same and must not be created.
  for (const std::string& target :
       {year.FilePath("calendy.dat"), relative,
        year.dir() + "../" + year.data.path().filename().string() + "/calindex.dat",
        std::string("soft.json"), std::string("hard.json")}) {
    for (const char* format : {"json", "ics", "txt"}) {
      SCOPED_TRACE(target + " " + format);
      const auto result = year.Kal({"export", "--format", format, "--output", target});
      EXPECT_EQ(result.code, 1);
      // rfind with position 0 checks that the message starts with the prefix.
      EXPECT_EQ(result.err.rfind("kal export: will not write ", 0), 0u) << result.err;
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(testing_support::FileBytes(year.FilePath(names[i])), before[i]) << names[i];
  EXPECT_FALSE(std::filesystem::exists(year.FilePath("calindex.dat")));
  // The link itself is left in place, not replaced or removed.
  EXPECT_TRUE(std::filesystem::is_symlink(work + "soft.json"));
}

TEST(CliConfig, TheDataDirectoryComesFromTheStartUpFile) {
  CliYear year;
  // The start-up file's first line is the data path, ended by CRLF, and a second line follows.
  const std::string line1 = year.dir() + "\r\nc\r\n";
  std::filesystem::create_directories(year.work.str() + "config/kalmote");
  testing_support::PutFileBytes(year.work.str() + "config/kalmote/calnew2.cfg", line1);
  EXPECT_EQ(year.Kal({"agenda", "jan 2"}, false).out, "day 2\n");
  // The valid file under config/kalmote is not fallen back to: the bad first line in the working
  // directory's calnew2.cfg fails the run.
  testing_support::PutFileBytes(year.work.str() + "calnew2.cfg", "\x01\x02garbage\r\n");
  const auto damaged = year.Kal({"agenda", "jan 2"}, false); // the working directory's first
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("the data path holds a control character in calnew2.cfg"),
            std::string::npos)
      << damaged.err;
  // Too long to be kept whole: refused, not cut back to the year directory it begins with.
  std::filesystem::create_directories(year.dir() + "other");
  // The year directory is padded with slashes to 256 characters and followed by "other", 261
  // characters in all. "other" exists, so the whole path names a real directory, and any cut to
  // 255 characters would still begin with the year directory.
  const std::string tooLong = year.dir() + std::string(256 - year.dir().size(), '/') + "other";
  testing_support::PutFileBytes(year.work.str() + "calnew2.cfg", tooLong + "\r\nc\r\n");
  const auto cut = year.Kal({"agenda", "jan 2"}, false);
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.err.find("the data path is longer than 255 characters"), std::string::npos)
      << cut.err;
  testing_support::PutFileBytes(year.work.str() + "mine.cfg", line1);
  // --config takes a path relative to the working directory in place of the search for
  // calnew2.cfg.
  EXPECT_EQ(year.Kal({"agenda", "jan 3", "--config", "mine.cfg"}, false).out, "day 3\n");
}

} // namespace

namespace {

TEST(CliErrors, AYearFileCutShortIsReportedNotRead) {
  CliYear year;
  // journalz.dat is cut to 58000 bytes. The error names the file and the date range it holds, and
  // nothing reaches standard output.
  std::filesystem::resize_file(year.FilePath("journalz.dat"), 580 * 100);
  const auto result = year.Kal({"export", "--format", "json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("journalz.dat for 2026-07-01 to 2026-12-31: read error"),
            std::string::npos)
      << result.err;
  // 30 June lies before that range, so an agenda for it in the journal book still succeeds.
  EXPECT_EQ(year.Kal({"agenda", "jun 30", "--book", "journal"}).code, 0);
}

} // namespace
