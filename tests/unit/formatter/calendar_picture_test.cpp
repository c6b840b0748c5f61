#include "formatter/calendar_picture.h"

#include <gtest/gtest.h>

using namespace formatter;

namespace {

std::string Spaces(int n) { return std::string(n, ' '); }

} // namespace

TEST(CalendarPicture, Lines1993) {
  const auto lines = BuildCalendarPicture(MakeYearCalendar("1993"));
  ASSERT_EQ(lines.size(), 38u); // October's sixth week holds the 31st
  EXPECT_EQ(lines[0],
            "January" + Spaces(21) + "February" + Spaces(20) + "March" + Spaces(5) + "1993");
  EXPECT_EQ(lines[1], "SU  M  T  W TH  F SA " + Spaces(7) + "SU  M  T  W TH  F SA " + Spaces(7) +
                          "SU  M  T  W TH  F SA ");
  EXPECT_EQ(lines[2], Spaces(15) + " 1  2 " + Spaces(7) + Spaces(3) + " 1  2  3  4  5  6 " +
                          Spaces(7) + Spaces(3) + " 1  2  3  4  5  6 ");
  // May's sixth week stands under the other May weeks, after 28 spaces.
  EXPECT_EQ(lines[17], Spaces(28) + "30 31 " + Spaces(22));
  EXPECT_EQ(lines[37], "31 " + Spaces(25));
  EXPECT_EQ(lines[20].substr(0, 4), "July");
  EXPECT_EQ(lines[20].substr(56), "September     1993");
  EXPECT_EQ(lines[30], "October" + Spaces(21) + "November" + Spaces(20) + "December");
}

TEST(CalendarPicture, FiveWeekLastRowAndBlankLines) {
  const struct {
    const char* year;
    std::size_t lines;
  } cases[] = {{"1993", 38}, {"2026", 37}, {"2000", 38}, {"2015", 37}, {"1988", 38}};
  for (const auto& c : cases) {
    const auto lines = BuildCalendarPicture(MakeYearCalendar(c.year));
    EXPECT_EQ(lines.size(), c.lines) << c.year;
    std::size_t longest = 0;
    for (const auto& line : lines)
      longest = std::max(longest, line.size());
    EXPECT_LE(longest, 80u) << c.year;
    for (int n : {9, 10, 19, 20, 29, 30})
      EXPECT_EQ(lines[n - 1], Spaces(79)) << c.year << " " << n;
  }
  // 2026 has no six-week month in the first row, so line 8 is blank too.
  EXPECT_EQ(BuildCalendarPicture(MakeYearCalendar("2026"))[7], Spaces(79));
  // The longest week line: three full weeks of 21 characters with 7 spaces between.
  EXPECT_EQ(BuildCalendarPicture(MakeYearCalendar("1993"))[3].size(), 77u);
}
