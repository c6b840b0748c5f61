// The working colours every screen uses, and the configured bytes they come from.
#pragma once

#include <array>

namespace colours {

struct ColourState {
  // Working colours of lines 3 to 8 of calnew2.cfg (start values: the factory set).
  int AppointmentsBackground = 0;
  int DiaryBackground = 5;
  int JournalBackground = 6;
  int PageBackground = 1;
  int TextColour = 14;
  int EntryColour = 15;
  // Derived working colours.
  int BookBackground = 0;      // the current book's background
  int HighlightBackground = 4; // behind highlighted entries
  int CalendarColour = 3;
  bool ColourSampleActive = false; // the colour screen is showing its sample page
  // The six configured bytes, in the order of lines 3 to 8 of calnew2.cfg.
  std::array<int, 6> ConfiguredColours = {0, 5, 6, 1, 14, 15};
};
inline ColourState state;

} // namespace colours
