// kal-read-ics, the program that reads iCalendar files for kal (ics_read_frames.h): the parser
// of files that come from phones and servers runs there, in a process that holds no lock and no
// open file of the year, so whatever a file does to the parser cannot reach the user's pages.
#pragma once

namespace cli {

// Answers each request read from in with one answer written to out, until in ends. Returns the
// exit status: 0 when in ended between two frames; 1 when out is gone; 2 for a bad frame, said
// in one line on standard error (the rest of in cannot be trusted to be in step).
int ServeCalendarReads(int in, int out);

} // namespace cli
