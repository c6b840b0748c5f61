// kal export --format ics: which texts are timed events, identifiers that survive edits of the
// other entries, and the marks that bring an entry back to its book.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "cli/entry_time.h"
#include "cli_year.h"
#include "store/record_layout.h"

using cli_testing::CliYear;

namespace {

// One expectation for FindLeadingTime. The rest field is the text left after the time and the
// blanks that follow it, so "9:00   three blanks" leaves "three blanks".
struct TimeCase {
  const char* text;
  int minutes; // -1: no time
  const char* rest;
};

// The accepted forms are one or two hour digits, ":" or "." and two minute digits, optionally
// followed by am/pm, which turns 12 am into 0:15 for "12:15 a.m." and 2:30 pm into 14:30. A time
// is rejected if it does not start the text, if the hour or minute is out of range, if am/pm
// follows an hour above 12 or an hour of 0, or if it runs straight into more characters, as in
// "9:00amber" or a range.
TEST(EntryTime, TheTimeFormsAtTheStartOfAText) {
  const TimeCase cases[] = {
      {"9:00 Standup", 9 * 60, "Standup"},
      {"09:00 Standup", 9 * 60, "Standup"},
      {"9.00 standup", 9 * 60, "standup"},
      {"14:30 Dentist", 14 * 60 + 30, "Dentist"},
      {"0:00 Midnight", 0, "Midnight"},
      {"23:59", 23 * 60 + 59, ""},
      {"9:00am Standup", 9 * 60, "Standup"},
      {"2:30 pm Tea", 14 * 60 + 30, "Tea"},
      {"2:30PM Tea", 14 * 60 + 30, "Tea"},
      {"12:15 a.m. Late", 15, "Late"},
      {"12:00pm Noon", 12 * 60, "Noon"},
      {"9:00   three blanks", 9 * 60, "three blanks"},
      {"9:00 amber alert", 9 * 60, "amber alert"},
      {"9:00 pm", 21 * 60, ""},
      // Not times.
      {"9:000 too many", -1, ""},
      {"25:00 no such hour", -1, ""},
      {"1:60 no such minute", -1, ""},
      {"9:5 one digit", -1, ""},
      {"123:00", -1, ""},
      {"13:00 pm", -1, ""},
      {"0:30am", -1, ""},
      {"9:00-10:00 range", -1, ""},
      {"9:00amber", -1, ""},
      {"9,00 comma", -1, ""},
      {":30", -1, ""},
      {"9:", -1, ""},
      {" 9:00 indented", -1, ""},
      {"Call at 9:00", -1, ""},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.text);
    const cli::LeadingTime time = cli::FindLeadingTime(c.text);
    EXPECT_EQ(time.found, c.minutes >= 0);
    // restAt is checked only for found times, since a text without a time has no rest.
    if (!time.found) continue;
    EXPECT_EQ(time.minutes, c.minutes);
    EXPECT_EQ(std::string(c.text).substr(time.restAt), c.rest);
  }
}

// The UID of each SUMMARY in an export, in file order.
std::vector<std::pair<std::string, std::string>> Uids(const std::string& ics) {
  std::vector<std::pair<std::string, std::string>> found;
  // The lazy middle group stops at the first SUMMARY after each UID, so each UID pairs with the
  // summary of its own component; this relies on UID coming before SUMMARY.
  const std::regex component("UID:([^\r]*)\r\n(?:[^\r]*\r\n)*?SUMMARY:([^\r]*)\r\n");
  for (auto it = std::sregex_iterator(ics.begin(), ics.end(), component);
       it != std::sregex_iterator(); ++it) {
    // Each pair is stored as (summary, UID), so .second is the UID.
    found.emplace_back((*it)[2], (*it)[1]);
  }
  return found;
}

TEST(IcsExport, AnEntrysUidDependsOnItsDayBookAndTextOnly) {
  CliYear year;
  const std::string header = "Monday     January 5 (appoint)";
  year.PutDay(1, 5, header, {"Dentist", "Lunch", "*Lunch", "Call the bank", "Lunch"});
  const auto before = Uids(year.Kal({"export", "--format", "ics"}).out);
  ASSERT_EQ(before.size(), 5u);
  const std::string lunch = before[1].second;
  // The UID is the date, the book name and eight hex digits, followed by "@kalmote".
  EXPECT_TRUE(std::regex_match(lunch, std::regex("20260105-appointments-[0-9a-f]{8}@kalmote")));
  // The same text again on the page: the same hash, numbered; highlighting is no new text.
  EXPECT_EQ(before[2].second, lunch.substr(0, lunch.size() - 8) + "-2@kalmote");
  // Removing the eight characters of "@kalmote" leaves "...-<hash>", so the third "Lunch" becomes
  // "...-<hash>-3@kalmote". The highlighted "*Lunch" counted as the second.
  EXPECT_EQ(before[4].second, lunch.substr(0, lunch.size() - 8) + "-3@kalmote");
  // The summaries repeat, so the five pairs can only be distinct if all five UIDs differ.
  EXPECT_EQ(std::set(before.begin(), before.end()).size(), 5u);

  // The first entry deleted, the last moved to the top: no other entry changes its UID.
  year.PutDay(1, 5, header, {"Lunch", "Lunch", "*Lunch", "Call the bank"});
  const auto after = Uids(year.Kal({"export", "--format", "ics"}).out);
  ASSERT_EQ(after.size(), 4u);
  // The first "Lunch" has moved from second place to first, yet it keeps the UID it had before.
  EXPECT_EQ(after[0].second, before[1].second);
  EXPECT_EQ(after[3].second, before[3].second);
  // Edited text: a new entry. The same text on another day or in another book: another UID.
  year.PutDay(1, 5, header, {"Call the bank today"});
  year.PutDay(1, 6, "Tuesday     January 6 (appoint)", {"Call the bank"});
  year.PutDay(2, 5, "Monday     January 5 (journal)", {"Call the bank"});
  const auto edited = Uids(year.Kal({"export", "--format", "ics"}).out);
  ASSERT_EQ(edited.size(), 3u);
  EXPECT_NE(edited[0].second, before[3].second);
  // substr(8) drops the date "20260105", so the same text in the same book keeps its hash on
  // another day.
  EXPECT_EQ(edited[1].second, "20260106" + before[3].second.substr(8));
  // Only the book name changes; the hash part stays the same across books.
  EXPECT_EQ(edited[2].second,
            "20260105-journal-" +
                before[3].second.substr(std::string("20260105-appointments-").size()));
}

TEST(IcsExport, TimedAppointmentsStartAtTheirTimeAndKeepTheirTextExactly) {
  CliYear year;
  year.PutDay(1, 5, "Monday     January 5 (appoint)",
              {"9:00 Standup", "9.00 standup again", "*2:30 pm Tea", "23:30 Late call",
               "  indented, one", "Call the bank"});
  year.PutDay(2, 5, "Monday     January 5 (journal)", {"9:00 wrote this"});
  year.PutDay(2, 1, " 2026 General List  (journal)", {"Things to read"});
  std::string out = year.Kal({"export", "--format", "ics"}).out;
  // DTSTAMP and UID lines are removed, so the comparison covers the layout of the other lines;
  // UIDs are checked in the test above.
  out = std::regex_replace(out, std::regex("DTSTAMP:[0-9]{8}T[0-9]{6}Z\r\n"), "");
  out = std::regex_replace(out, std::regex("UID:[^\r]*\r\n"), "");
  // Timed entries get DTSTART at their time with one hour, cut short at midnight; entries without
  // a time become all-day events. X-KALMOTE-TEXT carries the stored text when it differs from the
  // H:MM 24-hour time plus summary ("9.00", "2:30 pm") and when it has leading blanks. The "*"
  // mark becomes a Highlighted category, and commas are escaped. Journal pages become VJOURNAL,
  // and the General List has no date but carries its year.
  EXPECT_EQ(out, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kalmote//kal 2.0//EN\r\n"
                 "CALSCALE:GREGORIAN\r\n"
                 "BEGIN:VEVENT\r\nDTSTART:20260105T090000\r\nDURATION:PT1H\r\n"
                 "SUMMARY:Standup\r\nCATEGORIES:appointments\r\nX-KALMOTE-BOOK:appointments\r\n"
                 "END:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nDTSTART:20260105T090000\r\nDURATION:PT1H\r\n"
                 "SUMMARY:standup again\r\nCATEGORIES:appointments\r\n"
                 "X-KALMOTE-BOOK:appointments\r\nX-KALMOTE-TEXT:9.00 standup again\r\n"
                 "END:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nDTSTART:20260105T143000\r\nDURATION:PT1H\r\n"
                 "SUMMARY:Tea\r\nCATEGORIES:appointments,Highlighted\r\n"
                 "X-KALMOTE-BOOK:appointments\r\nX-KALMOTE-TEXT:2:30 pm Tea\r\nEND:VEVENT\r\n"
                 // An hour would run into the next day: the event ends at midnight.
                 "BEGIN:VEVENT\r\nDTSTART:20260105T233000\r\nDURATION:PT30M\r\n"
                 "SUMMARY:Late call\r\nCATEGORIES:appointments\r\nX-KALMOTE-BOOK:appointments\r\n"
                 "END:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
                 "SUMMARY:  indented\\, one\r\nCATEGORIES:appointments\r\n"
                 "X-KALMOTE-BOOK:appointments\r\n"
                 "X-KALMOTE-TEXT;X-KALMOTE-LEADING-BLANKS=2:  indented\\, one\r\nEND:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
                 "SUMMARY:Call the bank\r\nCATEGORIES:appointments\r\n"
                 "X-KALMOTE-BOOK:appointments\r\nEND:VEVENT\r\n"
                 "BEGIN:VJOURNAL\r\nSUMMARY:Things to read\r\nCATEGORIES:journal\r\n"
                 "X-KALMOTE-BOOK:journal\r\nX-KALMOTE-GENERAL-LIST:2026\r\nEND:VJOURNAL\r\n"
                 "BEGIN:VJOURNAL\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:9:00 wrote this\r\n"
                 "CATEGORIES:journal\r\nX-KALMOTE-BOOK:journal\r\nEND:VJOURNAL\r\n"
                 "END:VCALENDAR\r\n");

  // For calendar programs that show no journal: all-day events, the General List as it was.
  out = year.Kal({"export", "--format", "ics", "--book", "journal", "--journal-as", "events"}).out;
  // With --journal-as events, journal days become all-day VEVENTs while the General List stays a
  // VJOURNAL.
  EXPECT_NE(out.find("BEGIN:VEVENT\r\nUID:20260105-journal-"), std::string::npos);
  EXPECT_NE(out.find("DTSTART;VALUE=DATE:20260105\r\nDTEND;VALUE=DATE:20260106\r\n"
                     "SUMMARY:9:00 wrote this\r\nCATEGORIES:journal\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("BEGIN:VJOURNAL\r\nUID:2026-general-journal-"), std::string::npos);
  // --journal-as is refused with exit code 2 when the format is json.
  EXPECT_EQ(year.Kal({"export", "--format", "json", "--journal-as", "events"}).code, 2);
}

} // namespace
