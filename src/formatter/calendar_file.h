// "displcal.dat", the calendar picture kal shows, and the three empty topic index files.
#pragma once

#include <string>

#include "formatter/write_result.h"
#include "formatter/year_calendar.h"

namespace formatter {

// dir ends in "/". The picture is written as CR LF lines in one write.
WriteResult WriteCalendarFile(const std::string& dir, const YearCalendar& cal);

// "calindex.dat", "jorindex.dat", "newindex.dat", each empty; stops at the first failure.
WriteResult CreateIndexFiles(const std::string& dir);

// The names of the files just made, on the disk with their directory: the last write of a run.
WriteResult SyncDirectoryEntries(const std::string& dir);

} // namespace formatter
