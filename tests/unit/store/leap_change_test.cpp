/*
 * Tests store::AdjustForLeapChange, which moves the navigation state's TargetDay and CurrentDay so
 * the same calendar date stays chosen when the leap flag changes.
 */
#include <gtest/gtest.h>

#include "state/navigation_state.h"
#include "store/leap_change.h"

namespace {

TEST(LeapChange, TheSameDateStaysChosen) {
  struct Case {
    const char* what;
    int oldLeap, newLeap;
    int fileNumber, targetDay, currentDay;
    int wantFile, wantTarget, wantCurrent;
  };
  // Day numbers count from 1 January. June 30 is day 182 in a leap year and 181 otherwise.
  // February 29, day 60, has no common-year match and becomes day 59. In the second-half case,
  // TargetDay 10 is left alone while CurrentDay moves from 192 to 191. FileNumber is unchanged in
  // every case.
  const Case cases[] = {
      {"June 30, leap to common", 1, 0, 1, 182, 182, 1, 181, 181},
      {"June 30, common to leap", 0, 1, 3, 181, 181, 3, 182, 182},
      {"March 1, leap to common", 1, 0, 5, 61, 61, 5, 60, 60},
      {"February 28 stays", 1, 0, 1, 59, 59, 1, 59, 59},
      {"February 29 becomes the 28th", 1, 0, 1, 60, 60, 1, 59, 59},
      {"second half keeps its record", 1, 0, 2, 10, 192, 2, 10, 191},
      {"December 31", 0, 1, 6, 184, 365, 6, 184, 366},
      {"no change of leap flag", 1, 1, 1, 100, 100, 1, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commands::nav = {};
    commands::nav.FileNumber = c.fileNumber;
    commands::nav.TargetDay = c.targetDay;
    commands::nav.CurrentDay = c.currentDay;
    store::AdjustForLeapChange(c.oldLeap, c.newLeap);
    EXPECT_EQ(commands::nav.FileNumber, c.wantFile);
    EXPECT_EQ(commands::nav.TargetDay, c.wantTarget);
    EXPECT_EQ(commands::nav.CurrentDay, c.wantCurrent);
  }
}

} // namespace
