/*
 * Draws the fixed screens of VSK's interactive run and reads the one-key answers to them. Every
 * Show function starts by clearing the screen, then writes its lines at fixed columns and rows
 * through the platform screen calls. The title, warning and last-chance screens switch to a red
 * background only around their prompt lines and set black back before they return, so later output
 * is not drawn on red. WaitForChoice reads the answer from a given set of accepted characters.
 */
#include "formatter/vsk_screens.h"

#include "platform/colour_numbers.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace formatter {

using namespace platform;

namespace {

using namespace platform::colour;
// The blink attribute is added to the colour number, and TextColor is passed the sum as one value.
constexpr int kBlinkingWhite = kWhite + kBlink;

// Leaves the text colour white, so a caller that wants another colour sets it after the banner.
void ShowBanner() {
  GotoXY(24, 2);
  TextColor(kYellow);
  Write("Kalmote      DATA FORMATTING UTILITY \"VSK\"");
  TextColor(kWhite);
}

// GotoXY takes the column first, then the row.
void WriteAt(int col, int row, std::string_view text) {
  GotoXY(col, row);
  Write(text);
}

} // namespace

// Colours are set before clearing, so nothing of an earlier screen's colours carries into this
// one.
void ShowTitleScreen() {
  TextColor(kWhite);
  TextBackground(kBlack);
  ClrScr();
  ShowBanner();
  WriteAt(10, 4, "Prepares the current directory to hold one year of Kalmote data.");
  WriteAt(10, 6, "THIS PROGRAM \"VSK.EXE\" SHOULD BE LOCATED FROM THE DIRECTORY YOU WISH");
  WriteAt(10, 7, "TO INSTALL YOUR YEAR'S DATA IN");
  TextBackground(kRed);
  WriteAt(10, 9, "PRESS <Q> TO QUIT INSTALLATION NOW");
  WriteAt(10, 10, "      <C> TO CONTINUE             ");
  TextBackground(kBlack);
}

void ShowWarningScreen() {
  ClrScr();
  ShowBanner();
  TextBackground(kRed);
  // All three lines are padded to 35 characters, so the red block is a rectangle.
  WriteAt(20, 10, "Don't run VSK from                 ");
  WriteAt(20, 11, " a directory already               ");
  WriteAt(20, 12, "containing Kalmote datafiles!!!!!!!");
  TextBackground(kBlack);
  // Write continues on row 13 and the WriteLn moves down one row, so the last Write leaves the
  // cursor right after "(or press enter): ".
  WriteAt(1, 13, "enter>");
  TextColor(kYellow);
  Write("      I am sure I want to run this program ");
  WriteLn("to reformat calendar");
  TextColor(kWhite);
  Write("(or press enter): ");
}

void ShowLastChanceScreen() {
  TextColor(kWhite);
  TextBackground(kBlack);
  ClrScr();
  WriteAt(10, 10, "format appointments (calendy.dat)/(calendz.dat)");
  WriteAt(10, 11, "format journal  (journaly.dat)/(journalz.dat)");
  WriteAt(10, 12, "format diary    (newsy.dat)/(newsz.dat)");
  TextBackground(kRed);
  WriteAt(10, 13, "WILL take 2-7 minutes");
  WriteAt(10, 15, "PRESS <C> to continue ");
  WriteAt(10, 16, "or    <A> to abort    ");
  // Only the LAST CHANCE line blinks; both colours are reset right after it.
  TextColor(kBlinkingWhite);
  WriteAt(10, 17, "      LAST CHANCE!    ");
  TextColor(kWhite);
  TextBackground(kBlack);
}

void ShowFinalScreen(bool done) {
  ClrScr();
  WriteAt(10, 1, "Kalmote installation session is over");
  WriteAt(10, 2, done ? "formatting done" : "formatting not done");
}

void ShowFileWriteError() {
  ClrScr();
  Write("FILE WRITE ERROR");
}

void ShowWritingStopped() {
  ClrScr();
  WriteLn("VSK WAS STOPPED WHILE WRITING YOUR DATA FILES");
  WriteLn("the files in this directory may be incomplete: re-run VSK");
  WriteLn("Kalmote installation session is over");
  WriteLn("formatting not done");
}

// The flag only adds a first line; the two closing lines are written either way.
void ShowSessionOver(bool yearNotInstalled) {
  ClrScr();
  if (yearNotInstalled) WriteLn("YEAR NOT INSTALLED");
  WriteLn("Kalmote installation session is over");
  WriteLn("formatting not done");
}

// Matching is exact and case-sensitive, so a letter is accepted in both cases only if choices
// lists both. The loop has no other way out.
char WaitForChoice(std::string_view choices) {
  for (;;) {
    const char key = ReadKey();
    if (key == 0) {
      ReadKey(); // the scan code of an extended key is never a choice
      continue;
    }
    if (choices.find(key) != std::string_view::npos) return key;
  }
}

} // namespace formatter
