#include <gtest/gtest.h>

#include <chrono>

#include "formatter/holiday_table.h"
#include "formatter/moving_holidays.h"

using namespace formatter;

namespace {

// Dates checked against published calendars; the Hebrew ones are the first full day.
struct YearHolidays {
  int year;
  CivilDate easter, passover, roshHashanah, yomKippur, hanukah;
};
constexpr YearHolidays kKnownYears[] = {
    {1993, {4, 11}, {4, 6}, {9, 16}, {9, 25}, {12, 9}},
    {2000, {4, 23}, {4, 20}, {9, 30}, {10, 9}, {12, 22}},
    {2023, {4, 9}, {4, 6}, {9, 16}, {9, 25}, {12, 8}},
    {2024, {3, 31}, {4, 23}, {10, 3}, {10, 12}, {12, 26}},
    {2025, {4, 20}, {4, 13}, {9, 23}, {10, 2}, {12, 15}},
    {2026, {4, 5}, {4, 2}, {9, 12}, {9, 21}, {12, 5}},
};

} // namespace

TEST(MovingHolidays, EasterAndTheHebrewFeasts) {
  for (const YearHolidays& y : kKnownYears) {
    EXPECT_EQ(EasterSunday(y.year), y.easter) << y.year;
    EXPECT_EQ(Passover(y.year), y.passover) << y.year;
    EXPECT_EQ(RoshHashanah(y.year), y.roshHashanah) << y.year;
    EXPECT_EQ(YomKippur(y.year), y.yomKippur) << y.year;
    EXPECT_EQ(Hanukah(y.year), y.hanukah) << y.year;
  }
  // The earliest and the latest Easter of the computus.
  EXPECT_EQ(EasterSunday(2285), (CivilDate{3, 22}));
  EXPECT_EQ(EasterSunday(2038), (CivilDate{4, 25}));
}

TEST(MovingHolidays, TheWholeTableOf2026) {
  HolidayTable table = FreshHolidayTable();
  FillMovingHolidays(2026, table);
  const struct {
    const char* name;
    int month, day;
  } expected[] = {
      {"M.L. King's Birthday", 1, 19},
      {"President's Day", 2, 16},
      {"Good Friday", 4, 3},
      {"Passover", 4, 2},
      {"Easter Sunday", 4, 5},
      {"Mother's Day", 5, 10},
      {"Memorial Day", 5, 25},
      {"Father's Day", 6, 21},
      {"Labor Day", 9, 7},
      {"Yom Kippur", 9, 21},
      {"Rosh Hashanah", 9, 12},
      {"Columbus Day", 10, 12},
      {"Election Day", 11, 3},
      {"Veterans Day", 11, 11},
      {"Thanksgiving", 11, 26},
      {"Hanukah", 12, 5},
  };
  int n = kFirstMovingHoliday;
  for (const auto& e : expected) {
    EXPECT_EQ(table[n].name, e.name);
    EXPECT_EQ(table[n].month, e.month) << e.name;
    EXPECT_EQ(table[n].day, e.day) << e.name;
    ++n;
  }
  EXPECT_EQ(table[10].name, "(Process like any day)");
}

TEST(MovingHolidays, WeekdayRulesAtMonthEdges) {
  // Memorial Day on the 31st; Election Day when November starts on a Monday or a Tuesday;
  // Good Friday in March; Thanksgiving at its latest.
  HolidayTable t2021 = FreshHolidayTable(), t2022 = FreshHolidayTable(),
               t2027 = FreshHolidayTable(), t2024 = FreshHolidayTable();
  FillMovingHolidays(2021, t2021);
  FillMovingHolidays(2022, t2022);
  FillMovingHolidays(2027, t2027);
  FillMovingHolidays(2024, t2024);
  EXPECT_EQ(t2021[17].day, 31);  // Memorial Day 2021: May 31
  EXPECT_EQ(t2021[23].day, 2);   // Election Day 2021: Monday 1st, so Tuesday 2nd
  EXPECT_EQ(t2022[23].day, 8);   // Election Day 2022: Tuesday 1st is too early
  EXPECT_EQ(t2024[13].month, 3); // Good Friday 2024: March 29
  EXPECT_EQ(t2024[13].day, 29);
  EXPECT_EQ(t2027[25].day, 25); // Thanksgiving 2027
  EXPECT_EQ(t2024[25].day, 28); // Thanksgiving 2024
}

TEST(HolidayAnswers, JunkIsNoDate) {
  const struct {
    const char* text;
    int month, day;
  } cases[] = {{"3", 3, 3}, {"03", 3, 3}, {"12", 12, 12}, {"13", 0, 13}, {"0", 0, 0},  {"x", 0, 0},
               {"", 0, 0},  {"1a", 0, 0}, {"-1", 0, 0},   {" 7", 7, 7},  {"31", 0, 31}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMonthAnswer(c.text), c.month) << "'" << c.text << "'";
    EXPECT_EQ(ParseDayAnswer(c.text), c.day) << "'" << c.text << "'";
  }
}

TEST(MovingHolidays, HebrewCalendarRulesHoldInEveryYear) {
  using namespace std::chrono;
  const auto dayOf = [](int y, CivilDate d) {
    return sys_days{year{y} / month{static_cast<unsigned>(d.month)} /
                    day{static_cast<unsigned>(d.day)}};
  };
  const auto weekdayOf = [&](int y, CivilDate d) { return weekday{dayOf(y, d)}.c_encoding(); };
  for (int y = 1988; y <= 3000; ++y) {
    // A year runs 353-355 days, or 383-385 with its leap month.
    const auto length = (dayOf(y + 1, RoshHashanah(y + 1)) - dayOf(y, RoshHashanah(y))).count();
    EXPECT_TRUE((length >= 353 && length <= 355) || (length >= 383 && length <= 385))
        << y << ": " << length;
    // New Year never on Sunday, Wednesday or Friday, and Passover never on Monday, Wednesday or
    // Friday.
    const unsigned newYear = weekdayOf(y, RoshHashanah(y));
    EXPECT_TRUE(newYear != 0 && newYear != 3 && newYear != 5) << y;
    const unsigned passover = weekdayOf(y, Passover(y));
    EXPECT_TRUE(passover != 1 && passover != 3 && passover != 5) << y;
  }
}
