/*
 * Tests store::TodayCommand's "mon dd" text and BuildDateTables, which fills month lengths and
 * today's text from shell::startup's today and LeapFlag.
 */
#include "store/date_tables.h"

#include <gtest/gtest.h>

#include <numeric>

#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace {

TEST(DateTables, TodayTextRightAlignsTheDay) {
  EXPECT_EQ(store::TodayCommand(1, 5), "jan  5");
  EXPECT_EQ(store::TodayCommand(12, 13), "dec 13");
  // Month 13 is out of range and gives an empty text.
  EXPECT_EQ(store::TodayCommand(13, 1), "");
}

TEST(DateTables, YearLengthFollowsTheLeapFlag) {
  shell::startup.TodayMonth = 2;
  shell::startup.TodayDay = 29;
  // Running 0, 1, 0 shows the tables are rebuilt each time rather than kept from a leap run.
  for (int leap : {0, 1, 0}) {
    shell::startup.LeapFlag = leap;
    store::BuildDateTables();
    const auto& m = commands::nav.MonthLength;
    EXPECT_EQ(std::accumulate(m.begin(), m.end(), 0), 365 + leap);
    EXPECT_EQ(m[1], 28 + leap);
    EXPECT_EQ(commands::nav.TodayText, "feb 29");
  }
}

} // namespace
