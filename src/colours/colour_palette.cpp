/*
 * Sets the working colours in colours::state, either from the six configured colours or from a
 * fixed black-and-white palette, and picks a book's background by its name.
 */
#include "colours/colour_palette.h"

#include "state/colour_state.h"

namespace colours {

void ApplyConfigColours() {
  auto& c = state;
  c.AppointmentsBackground = c.ConfiguredColours[0];
  c.DiaryBackground = c.ConfiguredColours[1];
  c.JournalBackground = c.ConfiguredColours[2];
  c.PageBackground = c.ConfiguredColours[3];
  c.TextColour = c.ConfiguredColours[4];
  c.EntryColour = c.ConfiguredColours[5];
  // The highlight and calendar colours are fixed, not configured.
  c.HighlightBackground = 4;
  c.CalendarColour = 3;
}

void UseMonochromePalette(int highlightBackground) {
  auto& c = state;
  c.EntryColour = 15;
  c.TextColour = 7;
  c.BookBackground = 0;
  c.AppointmentsBackground = 0;
  c.JournalBackground = 0;
  c.DiaryBackground = 0;
  c.PageBackground = 0;
  c.HighlightBackground = highlightBackground;
  c.CalendarColour = 11;
}

// Any other name, the empty one included, gets the appointments background.
int BackgroundOfBook(std::string_view book) {
  if (book == "journal") return state.JournalBackground;
  if (book == "diary") return state.DiaryBackground;
  return state.AppointmentsBackground;
}

} // namespace colours
