#include "store/leap_change.h"

#include "state/navigation_state.h"
#include "store/record_layout.h"

namespace store {

void AdjustForLeapChange(int oldLeap, int newLeap) {
  if (oldLeap == newLeap) return;
  auto& nav = commands::nav;
  if (nav.CurrentDay >= 60) nav.CurrentDay += newLeap == 1 ? 1 : -1;
  // The first half of the year grows or shrinks by February 29, so the record of the same date
  // moves too; recomputing it from the day of the year keeps the date in every case.
  const int book = store::BookOfFileNumber(nav.FileNumber);
  const store::DayLocation where = store::LocateDay(book, nav.CurrentDay, newLeap);
  nav.FileNumber = where.fileNumber;
  nav.TargetDay = where.record;
  nav.DayOfYear = static_cast<std::int16_t>(nav.CurrentDay);
}

} // namespace store
