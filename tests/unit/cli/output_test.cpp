// What agenda, search and export print for a small year: golden text and JSON.
#include <gtest/gtest.h>

#include <regex>

#include "cli_year.h"
#include "year_fixture.h"

using cli_testing::CliYear;

namespace {

// Fixture giving each test a fresh year with five stored pages over three books (1 appointments, 2
// journal, 3 diary), so every test starts from the same data.
class CliOutput : public ::testing::Test {
protected:
  // Day numbers count from January 1: day 200 of 2026 is July 19 (31+28+31+30+31+30 = 181, plus
  // 19), and day 365 is December 31.
  void SetUp() override {
    // Day 1 of book 1 holds the general list, not January 1; JSON marks it with general_list true,
    // and the word "list" reaches it.
    year.PutDay(1, 1, testing_support::GeneralListHeader(2026), {"Renew passport"});
    // Headers are stored with runs of blanks, which the text agenda collapses to one and JSON
    // keeps. The leading '*' is stored in the entry: text output shows it as a mark column, and
    // JSON drops it and sets highlighted true.
    year.PutDay(1, 5, "Monday     January 5 (appoint)",
                {"Dentist 10 am", "*Call the bank", "Lunch with Anna"});
    year.PutDay(2, 5, "Monday     January 5 (journal)", {"Dentist said: floss, daily; really"});
    // Stored as code-page bytes, so each output has to convert them to UTF-8; the backslash checks
    // escaping in JSON and ICS.
    year.PutDay(3, 200, "Sunday     July 19 (diary)", {"Caf\x82 with M\x81ller \\o/"});
    year.PutDay(1, 365, "Thursday     December 31 (appoint)", {"New year's eve party"});
  }
  CliYear year;
};

TEST_F(CliOutput, AgendaShowsEachBooksPageWithNumberedEntriesAndHighlights) {
  // With "--book all", each book that has entries that day gets a block, and blocks are split by a
  // blank line.
  const auto result = year.Kal({"agenda", "jan 5", "--book", "all"});
  EXPECT_EQ(result.code, 0);
  // One blank between the header's words; the diary's empty page is left out.
  EXPECT_EQ(result.out, "Monday January 5 (appoint)\n"
                        "  1   Dentist 10 am\n"
                        "  2 * Call the bank\n"
                        "  3   Lunch with Anna\n"
                        "\n"
                        "Monday January 5 (journal)\n"
                        "  1   Dentist said: floss, daily; really\n");
  EXPECT_EQ(result.err, "");
}

// Without --book only appointments are read. There, a day with no stored page still appears, with
// the default header "day N" and no entries.
TEST_F(CliOutput, AgendaJsonCoversTheFollowingDaysAndStopsAtTheYearsEnd) {
  // "--days 2" yields January 5 and 6, each as one JSON line, joined by ",\n".
  EXPECT_EQ(year.Kal({"agenda", "2026-01-05", "--days", "2", "--format", "json"}).out,
            "{\"year\": 2026, \"days\": [\n"
            "{\"date\": \"2026-01-05\", \"book\": \"appointments\", \"general_list\": false, "
            "\"header\": \"Monday     January 5 (appoint)\", \"entries\": ["
            "{\"number\": 1, \"text\": \"Dentist 10 am\", \"highlighted\": false}, "
            "{\"number\": 2, \"text\": \"Call the bank\", \"highlighted\": true}, "
            "{\"number\": 3, \"text\": \"Lunch with Anna\", \"highlighted\": false}]},\n"
            "{\"date\": \"2026-01-06\", \"book\": \"appointments\", \"general_list\": false, "
            "\"header\": \"day 6\", \"entries\": []}\n"
            "]}\n");
  // Five days asked from December 31 yield one page, because the range stops at day 365 and does
  // not run into the next year.
  EXPECT_EQ(year.Kal({"agenda", "dec 31", "--days", "5"}).out,
            "Thursday December 31 (appoint)\n  1   New year's eve party\n");
  // One book asked for: its page is shown, empty or not.
  EXPECT_EQ(year.Kal({"agenda", "jan 6"}).out, "day 6\n");
  // The "--format=json" form is accepted as well as two separate arguments. The general list's
  // header keeps its leading blank and double blank as stored.
  EXPECT_EQ(year.Kal({"agenda", "list", "--format=json"}).out,
            "{\"year\": 2026, \"days\": [\n{\"date\": \"2026-01-01\", \"book\": "
            "\"appointments\", \"general_list\": true, "
            "\"header\": \" 2026 General List  (appoint)\", \"entries\": [{\"number\": 1, "
            "\"text\": \"Renew passport\", \"highlighted\": false}]}\n]}\n");
}

TEST_F(CliOutput, AgendaWithoutDateIsTodayAndMapsTheCodePageToUtf8) {
  // Day 69 is March 10 in 2026 (31 + 28 + 10), the test clock's today, so a bare "agenda" shows
  // this page.
  year.PutDay(1, 69, "Tuesday     March 10 (appoint)", {"Cr\x8Ame br\x96l\x82\x01"});
  // Every byte is converted to UTF-8 as the expected string shows, including the control byte,
  // which comes out as a printable symbol.
  EXPECT_EQ(year.Kal({"agenda"}).out, "Tuesday March 10 (appoint)\n  1   Crème brûlé\u263A\n");
}

TEST_F(CliOutput, DaysNamedFromTodayByWords) {
  // Today is Tuesday, March 10, 2026; a weekday is the next such day after today.
  const struct {
    const char* word;
    const char* date;
  } cases[] = {
      {"tomorrow", "2026-03-11"}, {"yesterday", "2026-03-09"}, {"wed", "2026-03-11"},
      {"thurs", "2026-03-12"},    {"sunday", "2026-03-15"},    {"mon", "2026-03-16"},
      {"TUE", "2026-03-17"},      {"today", "2026-03-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const auto result = year.Kal({"agenda", c.word, "--format", "json"});
    EXPECT_EQ(result.code, 0) << result.err;
    // Only the date is checked, by substring, so the rest of the JSON can vary with the page that
    // day.
    EXPECT_NE(result.out.find(std::string("\"date\": \"") + c.date + "\""), std::string::npos)
        << result.out;
  }
  // Exit code 2 is kept apart from the 1 that search returns for no hits.
  EXPECT_EQ(year.Kal({"agenda", "mo"}).code, 2); // too short to name a day
}

TEST_F(CliOutput, SearchListsDateBookEntryNumberAndEntry) {
  // Matching ignores case. The columns are date, book padded to 14 characters, entry number, mark
  // column, then the text.
  auto result = year.Kal({"search", "dentist", "--book", "all"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "2026-01-05  appointments  1   Dentist 10 am\n"
                        "2026-01-05  journal       1   Dentist said: floss, daily; really\n");
  // Only appointments are searched here. The hit reports its entry number and highlight, and its
  // text loses the '*'.
  result = year.Kal({"search", "bank", "--format", "json"});
  EXPECT_EQ(result.out, "{\"year\": 2026, \"hits\": [\n{\"date\": \"2026-01-05\", \"book\": "
                        "\"appointments\", \"entry\": 2, "
                        "\"text\": \"Call the bank\", \"highlighted\": true}\n]}\n");
  // Typed in UTF-8, looked for in the code page the entries are stored in.
  result = year.Kal({"search", "caf\u00e9 with m\u00fcller", "--book", "diary"});
  // "diary" plus 9 blanks fills the 14-character book column, the width of "appointments" plus two
  // blanks.
  EXPECT_EQ(result.out,
            "2026-07-19  diary" + std::string(9, ' ') + "1   Caf\u00e9 with M\u00fcller \\o/\n");
  // No hits gives exit code 1 but still prints a complete JSON object with an empty array.
  result = year.Kal({"search", "dentist", "--book", "diary", "--format", "json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "{\"year\": 2026, \"hits\": []}\n");
}

TEST_F(CliOutput, ExportTextIsTheDumpLineOfEveryEntry) {
  const auto result = year.Kal({"export", "--format", "txt"});
  EXPECT_EQ(result.code, 0);
  const std::string pad(50, ' ');
  // Every entry is padded to 50 columns. The width is passed by hand because UTF-8 text has more
  // bytes than characters: "Café with Müller \o/" is 20 characters but 22 bytes.
  auto line = [&](const std::string& head, const std::string& entry, std::size_t width) {
    return head + entry + pad.substr(0, 50 - width) + "\n";
  };
  // Entries come book by book, then day by day within a book, each dated MM/DD/YY. The '*' stays
  // in the text, and the diary's shorter book tag moves its text two columns left.
  EXPECT_EQ(result.out,
            line("01/01/26     (appoint)      ", "Renew passport", 14) +
                line("01/05/26     (appoint)      ", "Dentist 10 am", 13) +
                line("01/05/26     (appoint)      ", "*Call the bank", 14) +
                line("01/05/26     (appoint)      ", "Lunch with Anna", 15) +
                line("12/31/26     (appoint)      ", "New year's eve party", 20) +
                line("01/05/26     (journal)      ", "Dentist said: floss, daily; really", 34) +
                line("07/19/26     (diary)      ", "Café with Müller \\o/", 20));
}

TEST_F(CliOutput, ExportJsonHoldsTheDaysWithEntriesAndMarksTheGeneralList) {
  // Only days with entries are exported. The backslash is doubled in the JSON text.
  EXPECT_EQ(year.Kal({"export", "--format", "json", "--book", "d"}).out,
            "{\"year\": 2026, \"days\": [\n"
            "{\"date\": \"2026-07-19\", \"book\": \"diary\", \"general_list\": false, "
            "\"header\": \"Sunday     July 19 (diary)\", \"entries\": [{\"number\": 1, "
            "\"text\": \"Café with Müller \\\\o/\", \"highlighted\": false}]}\n"
            "]}\n");
  const std::string all = year.Kal({"export", "--format", "json"}).out;
  EXPECT_NE(all.find("\"date\": \"2026-01-01\", \"book\": \"appointments\", \"general_list\": "
                     "true"),
            std::string::npos);
}

TEST_F(CliOutput, ExportIcsHasEventsJournalsAndTheGeneralListsWithoutADate) {
  const auto result = year.Kal({"export", "--format", "ics"});
  EXPECT_EQ(result.code, 0);
  // DTSTAMP holds the export time, so the test only checks that it is present and then strips it
  // before comparing the fixed text.
  const std::regex stamp("DTSTAMP:[0-9]{8}T[0-9]{6}Z\r\n");
  EXPECT_TRUE(std::regex_search(result.out, stamp));
  // Lines end in CRLF. The general list becomes a VJOURNAL with no date. Appointments become
  // all-day VEVENTs whose DTEND is the next day (December 31 gives 20270101). Journal and diary
  // entries become VJOURNALs with DTSTART only. A highlight adds the category "Highlighted", and
  // commas, semicolons and backslashes get a backslash.
  EXPECT_EQ(std::regex_replace(result.out, stamp, ""),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kalmote//kal 2.0//EN\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "BEGIN:VJOURNAL\r\nUID:2026-general-appointments-561e0cc4@kalmote\r\n"
            "SUMMARY:Renew passport\r\nCATEGORIES:appointments\r\n"
            "X-KALMOTE-BOOK:appointments\r\nX-KALMOTE-GENERAL-LIST:2026\r\nEND:VJOURNAL\r\n"
            "BEGIN:VEVENT\r\nUID:20260105-appointments-e9745645@kalmote\r\n"
            "DTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
            "SUMMARY:Dentist 10 am\r\nCATEGORIES:appointments\r\n"
            "X-KALMOTE-BOOK:appointments\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:20260105-appointments-02e9f7ec@kalmote\r\n"
            "DTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
            "SUMMARY:Call the bank\r\nCATEGORIES:appointments,Highlighted\r\n"
            "X-KALMOTE-BOOK:appointments\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:20260105-appointments-e7800f59@kalmote\r\n"
            "DTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
            "SUMMARY:Lunch with Anna\r\nCATEGORIES:appointments\r\n"
            "X-KALMOTE-BOOK:appointments\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:20261231-appointments-b0fa92aa@kalmote\r\n"
            "DTSTART;VALUE=DATE:20261231\r\nDTEND;VALUE=DATE:20270101\r\n"
            "SUMMARY:New year's eve party\r\nCATEGORIES:appointments\r\n"
            "X-KALMOTE-BOOK:appointments\r\nEND:VEVENT\r\n"
            "BEGIN:VJOURNAL\r\nUID:20260105-journal-71ae9cf5@kalmote\r\n"
            "DTSTART;VALUE=DATE:20260105\r\n"
            "SUMMARY:Dentist said: floss\\, daily\\; really\r\nCATEGORIES:journal\r\n"
            "X-KALMOTE-BOOK:journal\r\nEND:VJOURNAL\r\n"
            "BEGIN:VJOURNAL\r\nUID:20260719-diary-2dd72d1a@kalmote\r\n"
            "DTSTART;VALUE=DATE:20260719\r\n"
            "SUMMARY:Café with Müller \\\\o/\r\nCATEGORIES:diary\r\n"
            "X-KALMOTE-BOOK:diary\r\nEND:VJOURNAL\r\n"
            "END:VCALENDAR\r\n");
}

} // namespace
