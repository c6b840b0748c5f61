/*
 * Runs the colour screen: an OPTIONS menu and six colour lists over a sample page, where each
 * choice changes ConfiguredColours and the sample is redrawn in them. ColourScreen loops, applying
 * the configured colours, painting the sample, showing the menus and acting on the chosen word,
 * until Esc, mono or exit. The user is then asked whether to write the configuration. The current
 * book and the remembered items of menus 1 to 4 are saved on entry and put back on return.
 */
#include "colours/colour_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "colours/colour_names.h"
#include "colours/colour_palette.h"
#include "console/menu_bar.h"
#include "console/text_routines.h"
#include "console/yes_no.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/menu_memory.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"

namespace colours {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteLn;

// Menu 1 is OPTIONS; its item 2 is mono and item 3 is recall, one of which is highlighted first.
constexpr int kOptionsMenu = 1;
constexpr int kRecallItem = 3, kMonoItem = 2;
constexpr int kRed = 4;
constexpr const char* kNoColoursNote = "This terminal has no colours: sample in black and white";

// The book whose colours the sample shows after a choice in a menu: menus 2 to 4 set a book's
// background; the page background and the two foregrounds change no book.
const char* BookOfMenu(int menu) {
  switch (menu) {
  case 2:
    return "appointments";
  case 3:
    return "diary";
  case 4:
    return "journal";
  default:
    return nullptr;
  }
}

// Two sample entries in slots 1 and 2, 1-based like a day page; the second starts with '*' to show
// highlighted data.
struct SamplePage {
  int count = 2;
  std::array<std::string, 13> entries;
  std::string header;
};

SamplePage MakeSamplePage() {
  SamplePage page;
  page.header = "MONDAY       January XX";
  // Padded to the full 80-column row.
  page.header.resize(80, ' ');
  page.entries[1] = "This is a sample of how your data looks         ";
  page.entries[2] = "*This is a sample of how Highlighted data appears";
  return page;
}

// The page painter draws the sample in the current working colours, and the message box goes on
// top of it.
void DrawSample(PagePainter& paintPage, SamplePage& page) {
  paintPage(page.count, page.entries, page.header);
  SampleMessage();
  if (platform::MonochromeAdapter()) {
    // This terminal cannot show the colours being tried; say so rather than pretend. The line
    // ends before the sample message box, which reaches down to this row.
    const platform::WindowRect window = platform::CurrentWindow();
    // The note is written to the full screen, then the caller's window is put back.
    platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
    TextColor(15);
    TextBackground(0);
    GotoXY(1, 15);
    Write(kNoColoursNote);
    platform::Window(window.x1, window.y1, window.x2, window.y2);
  }
}

// The colour list a menu offers: backgrounds for menus 2 to 5, foregrounds for 6 and 7.
bool ChooseFromMenu(int menu, const std::string& word) {
  const bool foreground = menu >= 6;
  const auto& list = foreground ? names.ForegroundName : names.BackgroundName;
  const auto& codes = foreground ? names.ForegroundCode : names.BackgroundCode;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The word must start at the name's second character: "blue" is not " l blue   ".
    if (!word.empty() && std::string_view(list[i]).substr(1).starts_with(word)) {
      // menu - 2 indexes ConfiguredColours: menu 2 (Appoint) writes slot 0 and menu 7 (Data) slot
      // 5, the order ApplyConfigColours reads them in.
      state.ConfiguredColours[static_cast<std::size_t>(menu - 2)] = codes[i];
      return true;
    }
  }
  // No name matched, which includes an empty word: nothing is changed.
  return false;
}

void AskToWrite(const std::function<void()>& writeStartupConfig) {
  TextColor(state.TextColour);
  TextBackground(0);
  platform::ClrScr();
  GotoXY(1, 7);
  WriteLn("WRITE YOUR CHANGES TO DISK?");
  Write("<Y>es   <N>o");
  const bool yes = console::AskYesNo(console::YesNoKeys::Plain);
  platform::ClrScr();
  // Only Y writes; the screen is cleared either way.
  if (yes) writeStartupConfig();
}

console::Menu ColourMenu(const char* title, int column, const std::array<std::string, 6>& names,
                         const std::string& lead) {
  // Each description is the lead, the colour name and "(ESC=exit)", cut to kMenuDescriptionWidth.
  console::Menu menu{title, column, {}};
  for (const std::string& name : names) {
    menu.items.push_back(
        {name, (lead + name + " (ESC=exit)").substr(0, console::kMenuDescriptionWidth)});
  }
  return menu;
}

} // namespace

std::vector<console::Menu> ColourMenuBar() {
  const auto& backs = names.BackgroundName;
  const auto& fores = names.ForegroundName;
  return {
      console::MakeMenu(" OPTIONS  ", 3,
                        {{" factory  ", "Recall factory color settings (ESC=exit)"},
                         {" mono     ", "Set system to monochrome (ESC=exit)"},
                         {" recall   ", "Restore current program colors (ESC=exit)"},
                         {" exit     ", "Exit to Main Program"}}),
      ColourMenu(" Appoint  ", 17, backs, "Set Appointments backgrnd to "),
      ColourMenu(" Diary    ", 27, backs, "Set the Diary backgrnd to "),
      ColourMenu(" Journal  ", 37, backs, "Set the Journal backgrnd to "),
      ColourMenu(" Back     ", 47, backs, "Set the Main Background to "),
      ColourMenu(" Prompt", 57, fores, "Set the Prompt Foreground to "),
      ColourMenu(" Data     ", 65, fores, "Set the Data   Foreground to "),
  };
}

void SampleMessage() {
  // The box sits in the window that starts at row 3, so window rows 8 to 15 are screen rows 10 to
  // 17. Its 'N' is drawn in TextColour + 128, the blinking form. The window is then left at rows
  // 16 to the bottom.
  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  TextColor(state.TextColour);
  TextBackground(state.PageBackground);
  GotoXY(63, 8);
  Write("Sample message");
  GotoXY(63, 9);
  Write("example of");
  GotoXY(63, 10);
  Write("\"prompt\"");
  GotoXY(60, 11);
  TextBackground(kRed);
  TextColor(state.TextColour + 128);
  Write("N");
  TextColor(state.TextColour);
  Write("OTE!            ");
  constexpr std::array<const char*, 4> kLines = {"    SAMPLE screen", "for COLOR  option",
                                                 "Choose colors  or", "ESC to Kalmote   "};
  for (int i = 0; i < 4; ++i) {
    GotoXY(60, 12 + i);
    Write(kLines[static_cast<std::size_t>(i)]);
  }
  platform::Window(1, 16, platform::kScreenCols, platform::kScreenRows);
}

void ColourScreen(PagePainter& paintPage, const std::function<void()>& writeStartupConfig) {
  auto& memory = commands::MenuMemory;
  auto& display = shell::startup;
  const commands::MenuMemoryState savedMemory = memory;
  const std::string savedBook = commands::nav.FileKind;
  // On a colour terminal where start-up chose black and white, colour output is turned on so the
  // sample can show colours.
  if (!platform::MonochromeAdapter() && !display.ColourDisplay) platform::SetMonochrome(false);

  // The colours at entry, kept for the "recall" item.
  const std::array<int, 6> recall = state.ConfiguredColours;
  SamplePage page = MakeSamplePage();

  platform::Window(1, 17, platform::kScreenCols, platform::kScreenRows);
  // A monochrome terminal opens on mono, any other on recall.
  memory.CurrentItem[kOptionsMenu] = platform::MonochromeAdapter() ? kMonoItem : kRecallItem;
  memory.CurrentMenu = kOptionsMenu;

  char key = ' ';
  bool done = false;
  while (key != platform::key::Esc && !done) {
    // Each colour menu opens on the configured colour's item, or on 0 for a code that neither list
    // holds.
    for (int m = 2; m <= 7; ++m)
      memory.CurrentItem[m] = ColourNameIndex(state.ConfiguredColours[m - 2]);

    // ColourDisplay is forced true on each pass so the sample is painted in colour; mono sets it
    // false and ends the loop.
    display.ColourDisplay = true;
    ApplyConfigColours();
    state.BookBackground = BackgroundOfBook(commands::nav.FileKind);
    TextBackground(0);
    platform::ClrScr();
    DrawSample(paintPage, page);

    std::string word;
    console::ShowMenu(key, word, ColourMenuBar(), {.remembered = true, .lettersChoose = false});
    console::TrimLower(word);
    // Esc ends the loop through the while condition.
    if (key == platform::key::Esc) continue;

    const int menu = memory.CurrentMenu;
    if (menu == kOptionsMenu) {
      if (word == "mono") {
        display.ColourDisplay = false;
        done = true;
      } else if (word == "factory") {
        state.ConfiguredColours = kFactoryColours;
      } else if (word == "recall") {
        state.ConfiguredColours = recall;
      } else if (word == "exit") {
        done = true;
      }
    } else if (!ChooseFromMenu(menu, word)) {
      continue; // a navigation key: nothing chosen
    }
    // Applied here so that BackgroundOfBook below reads the new backgrounds.
    ApplyConfigColours();
    // factory changes every book, so the current book stays. A background chosen for one book
    // makes that book current, so the sample shows it.
    if (menu == kOptionsMenu && word == "factory") {
      state.BookBackground = BackgroundOfBook(commands::nav.FileKind);
    } else if (const char* book = BookOfMenu(menu)) {
      commands::nav.FileKind = book;
      state.BookBackground = BackgroundOfBook(commands::nav.FileKind);
    }
  }

  platform::Window(1, 16, platform::kScreenCols, platform::kScreenRows);
  // mono: white highlight, monochrome output, and the sample drawn once more in black and white
  // before the question.
  if (!display.ColourDisplay) {
    UseMonochromePalette(15);
    platform::SetMonochrome(true);
    DrawSample(paintPage, page);
  } else if (platform::MonochromeAdapter()) {
    // The file says colour, but this terminal has none: the run goes on in black and white,
    // as it started.
    UseMonochromePalette(0);
  }

  AskToWrite(writeStartupConfig);

  // The book and the items of menus 1 to 4 are restored; CurrentMenu is set to 4 instead of its
  // saved value.
  commands::nav.FileKind = savedBook;
  for (int m = 1; m <= 4; ++m)
    memory.CurrentItem[m] = savedMemory.CurrentItem[m];
  memory.CurrentMenu = 4;
  platform::ClrScr();
}

} // namespace colours
