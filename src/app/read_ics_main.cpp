// kal-read-ics: reads iCalendar files for kal, which starts it once per command and writes it
// the files on its standard input (cli/ics_read_frames.h). What it reads comes on standard
// input and what it makes goes to standard output; the only files it opens are the system's
// time zone tables (the C library's local zone, libical's list of zones).
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "cli/ics_read_service.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::fputs("kal-read-ics reads iCalendar files for kal import and kal sync, which start it; "
               "it takes no arguments\n",
               stderr);
    return 2;
  }
  // kal gone away shows as a failed write, ending the reader with status 1.
  ::signal(SIGPIPE, SIG_IGN);
  return cli::ServeCalendarReads(STDIN_FILENO, STDOUT_FILENO);
}
