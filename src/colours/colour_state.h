// The working colours every screen uses, and the configured bytes they come from.
#pragma once

namespace colours {

struct ColourState {
  // Configured (lines 3 to 8 of calnew2.cfg), factory values.
  int AppointmentsBackground = 0;
  int DiaryBackground = 5;
  int JournalBackground = 6;
  int PageBackground = 1;
  int TextColour = 14;
  int EntryColour = 15;
  // Derived working colours.
  int BookBackground = 0;       // the current book's background
  int HighlightBackground = 4;  // behind highlighted entries
  int CalendarColour = 3;
  bool ColourSampleActive = false;  // the colour screen is showing its sample page
};
inline ColourState state;

}  // namespace colours
