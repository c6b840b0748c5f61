// Writes the six year data files: one record per day in each book, the header filled in and
// both entry blocks empty. A half-year of records is built in memory per file and written in
// one go, so the whole year takes six writes.
#pragma once

#include <string>

#include "formatter/holiday_table.h"
#include "formatter/write_result.h"
#include "formatter/year_calendar.h"

namespace formatter {

// Told of each record as it is built (three per day, in book order) and of each month's end.
class FormatProgress {
public:
  virtual ~FormatProgress() = default;
  virtual void RecordBuilt() {}
  virtual void MonthDone() {}
};

// Stopped when a signal has asked the program to end since the last look: the writing goes no
// further than the file or month in hand. Done otherwise.
WriteResult CheckForStop();

// dir ends in "/". Looks for a stop before it begins, after each month and before each file.
// Before the first file it puts the mark of a formatting under way in dir (kal refuses a year
// that holds it), so a run stopped anywhere leaves no year of mixed halves that kal would take.
WriteResult WriteYearFiles(const std::string& dir, const YearCalendar& cal,
                           const HolidayTable& holidays, FormatProgress& progress);

// The last step, once every file of the year is on the disk: the mark goes.
WriteResult FinishYear(const std::string& dir);

} // namespace formatter
