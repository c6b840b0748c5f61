// kal import: text taken into the code page as typed text is, recurring events expanded by
// libical within the year, times in this machine's local time, entries already on a page not
// added twice, and a save that fails partway saying which pages hold their new entries.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>

#include "cli/arguments.h"
#include "cli/ics_read.h"
#include "cli/text_codec.h"
#include "cli_year.h"
#include "platform/files.h"
#include "store/record_layout.h"
#include "test_support.h"

using cli_testing::CliYear;
using cli_testing::Record;
using cli_testing::StoredRecord;
using testing_support::FileBytes;
using testing_support::PutFileBytes;

namespace {

struct Converted {
  const char* utf8;
  bool exact;
  const char* bytes;
  int unmapped;
};

TEST(ImportedText, TakesTheCodePageAsTypedTextDoes) {
  const Converted cases[] = {
      {"Caf\u00e9 \u00bd", false, "Caf\x82 \xAB", 0},
      {"\u2014 \u201cquoted\u201d \u2018x\u2019 \u2026", false, "- \"quoted\" 'x' ...", 0},
      {"tab\tand\nline", false, "tab and line", 0},
      {"\u20ac5 \U0001F600", false, "?5 ?", 2},
      {"bad \xC3 byte", false, "bad ? byte", 1},
      // A no-break space is typed as a blank; in kal's own text it is the glyph of byte 255.
      {"a\u00a0b", false, "a b", 0},
      {"a\u00a0b", true,
       "a\xFF"
       "b",
       0},
      // The glyphs of control bytes come back as those bytes only in kal's own text.
      {"\u263A\u2302", true, "\x01\x7F", 0},
      {"\u263A", false, "?", 1},
  };
  for (const Converted& c : cases) {
    SCOPED_TRACE(c.utf8);
    int unmapped = 0;
    EXPECT_EQ(cli::CodePageOfImported(c.utf8, c.exact, unmapped), c.bytes);
    EXPECT_EQ(unmapped, c.unmapped);
  }
}

std::string Calendar(const std::string& components) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n" + components +
         "END:VCALENDAR\r\n";
}

// "2026-01-05 appointments 9:00 Standup" for each entry read.
std::vector<std::string> Read(const std::string& ics, std::vector<int> years = {2026}) {
  cli::CalendarReadOptions options;
  options.years = years;
  const cli::CalendarRead read = cli::ReadCalendar(ics, "t.ics", options);
  std::vector<std::string> lines;
  for (const cli::ReadEntry& e : read.entries) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", e.year, e.month, e.day);
    lines.push_back(std::string(date) + " " + cli::BookName(e.book) + " " +
                    (e.highlighted ? "*" : "") + e.text);
  }
  lines.push_back("skipped " + std::to_string(read.skipped));
  return lines;
}

TEST(IcsRead, RecurrenceIsExpandedWithItsExceptionsAndOverrides) {
  const std::string ics = Calendar(
      "BEGIN:VEVENT\r\nUID:w\r\nDTSTART:20261201T160000\r\nDURATION:PT1H\r\n"
      "RRULE:FREQ=WEEKLY;BYDAY=TU\r\nEXDATE:20261208T160000\r\nRDATE:20261204T080000\r\n"
      "SUMMARY:Review\r\nEND:VEVENT\r\n"
      // The occurrence of December 15 moved to the 16th, at another time and name.
      "BEGIN:VEVENT\r\nUID:w\r\nRECURRENCE-ID:20261215T160000\r\n"
      "DTSTART:20261216T100000\r\nDURATION:PT1H\r\nSUMMARY:Review (moved)\r\nEND:VEVENT\r\n"
      // Yearly since 1950, without end: only this year's occurrence.
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:19500310\r\nRRULE:FREQ=YEARLY\r\n"
      "SUMMARY:Birthday\r\nEND:VEVENT\r\n"
      "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Not a day's entry\r\nEND:VTODO\r\n"
      "BEGIN:VJOURNAL\r\nUID:j\r\nDTSTART;VALUE=DATE:20261231\r\nSUMMARY:Wrote\r\n"
      "CATEGORIES:Work,Highlighted\r\nEND:VJOURNAL\r\n");
  EXPECT_EQ(Read(ics), (std::vector<std::string>{
                           "2026-12-01 appointments 16:00 Review",
                           "2026-12-04 appointments 8:00 Review",
                           "2026-12-22 appointments 16:00 Review",
                           "2026-12-29 appointments 16:00 Review",
                           "2026-12-16 appointments 10:00 Review (moved)",
                           "2026-03-10 appointments Birthday",
                           "2026-12-31 journal *Wrote",
                           "skipped 1",
                       }));
}

TEST(IcsRead, TimesAreTakenInThisMachinesLocalTime) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const std::string ics = Calendar(
      "BEGIN:VEVENT\r\nUID:u\r\nDTSTART:20260105T140000Z\r\nSUMMARY:From UTC\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:f\r\nDTSTART:20260105T140000\r\nSUMMARY:Floating\r\nEND:VEVENT\r\n"
      // In summer Berlin is two hours ahead; late at night it is the next day there.
      "BEGIN:VEVENT\r\nUID:l\r\nDTSTART:20260705T230000Z\r\nSUMMARY:Late\r\nEND:VEVENT\r\n"
      // Across midnight: the time on the first day, the text alone on the second.
      "BEGIN:VEVENT\r\nUID:n\r\nDTSTART:20260110T220000\r\nDTEND:20260111T020000\r\n"
      "SUMMARY:Party\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20261230\r\nDTEND;VALUE=DATE:20270102\r\n"
      "SUMMARY:Away\r\nEND:VEVENT\r\n");
  const auto lines = Read(ics);
  if (saved) {
    setenv("TZ", before.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "2026-01-05 appointments 15:00 From UTC",
                       "2026-01-05 appointments 14:00 Floating",
                       "2026-07-06 appointments 1:00 Late",
                       "2026-01-10 appointments 22:00 Party",
                       "2026-01-11 appointments Party",
                       "2026-12-30 appointments Away",
                       "2026-12-31 appointments Away",
                       "skipped 0",
                   }));
}

TEST(IcsRead, KalsMarksWinOnlyWhileTheFieldsAgreeWithThem) {
  const std::string ics =
      Calendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260105T090000\r\nSUMMARY:standup\r\n"
               "X-KALMOTE-BOOK:diary\r\nX-KALMOTE-TEXT:9.00 standup\r\nEND:VEVENT\r\n"
               // Another program moved it to ten and renamed it: the fields win.
               "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20260105T100000\r\nSUMMARY:standup\r\n"
               "X-KALMOTE-BOOK:diary\r\nX-KALMOTE-TEXT:9.00 standup\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:meeting\r\n"
               "X-KALMOTE-BOOK:diary\r\nX-KALMOTE-TEXT:9.00 standup\r\nEND:VEVENT\r\n"
               "BEGIN:VJOURNAL\r\nUID:d\r\nSUMMARY:indented\r\nX-KALMOTE-BOOK:journal\r\n"
               "X-KALMOTE-TEXT;X-KALMOTE-LEADING-BLANKS=2:indented\r\n"
               "X-KALMOTE-GENERAL-LIST:2026\r\nEND:VJOURNAL\r\n"
               // A journal entry of another program without a date has no page.
               "BEGIN:VJOURNAL\r\nUID:e\r\nSUMMARY:undated\r\nEND:VJOURNAL\r\n");
  EXPECT_EQ(Read(ics), (std::vector<std::string>{
                           "2026-01-05 diary 9.00 standup",
                           "2026-01-05 diary 10:00 standup",
                           "2026-01-05 diary meeting",
                           "2026-01-01 journal   indented",
                           "skipped 1",
                       }));
}

TEST(IcsRead, TheLineOfABrokenComponentIsNamed) {
  const std::string ics = Calendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260105\r\n"
                                   "SUMMARY:fine\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\n"
                                   "DTSTART:soon\r\nSUMMARY:dashes\r\nEND:VEVENT\r\n");
  try {
    Read(ics);
    FAIL() << "no failure";
  } catch (const cli::Failure& failure) {
    EXPECT_EQ(failure.exitCode, 1);
    EXPECT_EQ(failure.message.substr(0, 30), "t.ics line 9: VEVENT \"dashes\":");
  }
}

TEST(CliImport, AnEntryOnItsPageAlreadyIsNotAddedAgainButASecondOneIs) {
  CliYear year;
  year.PutDay(1, 5, "Monday     January 5 (appoint)", {"*Lunch", "Dentist"});
  PutFileBytes(year.FilePath("calindex.dat"), "lunch\r\n 9\r\n");
  const std::string lunch =
      "BEGIN:VEVENT\r\nUID:%\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n";
  PutFileBytes(year.FilePath("in.ics"), Calendar(lunch + lunch));
  auto result = year.Kal({"import", year.FilePath("in.ics")});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "kal import: 1 added, 1 already there, 0 cut to 49 characters, 0 "
                        "characters as \"?\", 0 not imported, 0 components skipped\n");
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 5),
            Record("Monday     January 5 (appoint)", {"*Lunch", "Dentist", "Lunch"}));
  // The topic index knows the day now.
  EXPECT_EQ(FileBytes(year.FilePath("calindex.dat")), "lunch\r\n 5 9\r\n");
  result = year.Kal({"import", year.FilePath("in.ics")});
  EXPECT_EQ(result.out.substr(0, 42), "kal import: 0 added, 2 already there, 0 cu");
}

TEST(CliImport, ASaveThatFailsSaysWhichPagesHoldTheirNewEntries) {
  CliYear year;
  std::string events;
  for (int day = 5; day <= 7; ++day) {
    events += "BEGIN:VEVENT\r\nUID:" + std::to_string(day) + "\r\nDTSTART;VALUE=DATE:2026010" +
              std::to_string(day) + "\r\nSUMMARY:One\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:x" +
              std::to_string(day) + "\r\nDTSTART;VALUE=DATE:2026010" + std::to_string(day) +
              "\r\nSUMMARY:Two\r\nEND:VEVENT\r\n";
  }
  PutFileBytes(year.FilePath("in.ics"), Calendar(events));
  const std::string untouched = StoredRecord(year, "calendy.dat", 6);
  // The journal's write of the second page fails: the first page is done, no other is touched.
  platform::InjectFault(platform::FileOp::Write, 3, platform::io::DriveNotReady);
  const auto failed = year.Kal({"import", year.FilePath("in.ics")});
  platform::ClearFaults();
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("for 2026-01-06; the pages of 1 days hold their new entries "
                            "(2026-01-05); no other page was changed"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 5), Record("day 5", {"One", "Two"}));
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 6), untouched);
  // Run again, it finishes the rest and adds nothing twice.
  const auto again = year.Kal({"import", year.FilePath("in.ics")});
  EXPECT_EQ(again.out.substr(0, 42), "kal import: 4 added, 2 already there, 0 cu");
  EXPECT_EQ(StoredRecord(year, "calendy.dat", 7), Record("day 7", {"One", "Two"}));
}

} // namespace
