// F1 at "Search for:" or while a search runs: two pages, PgDn and PgUp between them.
#include <string>

#include "help/hot_key_screens.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/navigation_state.h"

namespace help {
namespace {

using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// Writes each line with its own WriteLn, so an empty string gives a blank row.
void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines)
    WriteLn(line);
}

// Each time the page is shown, the screen is cleared and the page is drawn again in full.
void SearchPage() {
  platform::ClrScr();
  TextColor(15);
  Write("PGDN to next pge");
  TextColor(14);
  WriteLn("    or ESC to exit");
  WriteLn();
  TextColor(15);
  // Only the heading line sits on the book background; black is set back right after it.
  TextBackground(colours::state.BookBackground);
  WriteLn("Searching in Kalmote");
  TextBackground(0);
  TextColor(14);
  WriteLn();
  Write("Enter text to look for. Kalmote looks in the ");
  // The file named is taken from the navigation state at the moment the page is drawn.
  WriteLn("current file (" + commands::nav.FileKind + ")");
  WriteLines({
      "from the month you give at \"Start month:\" to the end of the year,",
      "and lists every entry line that matches, with its date.",
      "",
      "  Start month:  <ENTER> keeps jan, or type feb ... dec",
      "  Upper and lower case are the same: Dentist finds dentist.",
      "",
      "  While it searches:  ESC stops the search",
      "                      F5 gives a command (jump out of the search)",
      "                      PGUP PGDN HOME END CTRL-PGUP CTRL-PGDN",
      "                        end the search and go to that day or file",
      "  A full screen waits: SPACE lists on, ESC ends,",
      "                      UP and DOWN arrows move the pointer over the hits,",
      "                      LEFT or RIGHT arrow shows that day page,",
      "                        and <ENTER> there goes to that day",
      "",
      "  Type  settings  at the command prompt for line or fuzzy",
      "  Boolean search, a text dump to \"caldump.txt\", or printing.",
      "  Index topics (type  index ) make searches for them faster.",
  });
}

// The second page: Boolean words, with examples in a brighter colour between two blocks of
// explanation.
void BooleanPage() {
  platform::ClrScr();
  TextColor(15);
  Write("PGUP");
  TextColor(14);
  Write("    or ESC to exit    ");
  WriteLn("BOOLEAN SEARCHES: What are they?");
  WriteLn();
  WriteLines({
      "Join words with  and  or  not  to say just what you look for:",
      "",
  });
  TextColor(15);
  WriteLines({
      "  dentist and monday          both words",
      "  dentist or doctor           either word",
      "  dentist and not monday      dentist, but without monday",
      "  (bus or train) and york     brackets group words as in sums",
      "  new york and bus            \"new york\" is one search term",
  });
  TextColor(14);
  WriteLines({
      "",
      "\"not\" goes in front of a word or a bracket: write  a and not b,",
      "not  a not b.  Up to 12 words fit in one request. Kalmote shows",
      "YOUR REQUEST ILLOGICAL for a request it cannot take.",
      "",
      "LINE search (the usual setting): the words must all be on one line.",
      "FUZZY search: the words may be on any lines of the same day page,",
      "  and every line of a day page that matches is listed.",
      "Boolean OFF: the request is looked for as it stands, and, or, not",
      "  included.",
      "The word  all  alone lists every line that holds text.",
      "Choose LINE, FUZZY or OFF with  settings  at the command prompt.",
  });
}

} // namespace

// Draws one page, reads one key and decides. PgDn on the first page shows the second, and PgUp on
// the second shows the first. Any other key ends the help, including Esc, PgUp on the first page
// and PgDn on the second. For example, PgDn, PgUp, then Esc shows page 1, page 2, page 1, then
// returns.
void ShowSearchHelp() {
  // Both pages draw inside columns 1 to 75 and rows 2 to 25, below the top row.
  platform::Window(1, 2, 75, 25);
  TextBackground(0);
  bool secondPage = false;
  for (;;) {
    if (secondPage) {
      BooleanPage();
    } else {
      SearchPage();
    }
    const char key = platform::ReadKey();
    // An extended key comes as 0 and then its scan code. An ordinary key leaves scanCode at 0,
    // which matches neither page key.
    const std::uint8_t scanCode = key == 0 ? static_cast<std::uint8_t>(platform::ReadKey()) : 0;
    if (!secondPage && scanCode == platform::scan::PgDn) {
      secondPage = true;
    } else if (secondPage && scanCode == platform::scan::PgUp) {
      secondPage = false;
    } else {
      // Returns without restoring the window or colours; that is the caller's work.
      return;
    }
  }
}

} // namespace help
