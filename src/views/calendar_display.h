// The year's twelve month calendars, as VSK wrote them into displcal.dat, with today marked.
#pragma once

namespace views {

inline constexpr const char* kCalendarFileName = "displcal.dat";

// Clears CalendarRequested, shows the file in screens of up to 20 lines and empties the
// CommandText on return.
void ShowCalendar();

} // namespace views
