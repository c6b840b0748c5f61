#include "shell/main_loop.h"

#include "commands/navigation.h"
#include "daypage/command_cycle.h"
#include "daypage/hit_browser.h"
#include "dialogue/day_page_dialogue.h"
#include "dialogue/disk_check.h"
#include "dialogue/program_end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "print/book_printing.h"
#include "search/option_screen.h"
#include "search/search_driver.h"
#include "search/text_dump.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/day_page_io.h"
#include "store/index_mark.h"
#include "store/settings_file.h"
#include "topics/index_catch_up.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"
#include "topics/index_utility.h"
#include "views/calendar_display.h"
#include "views/week_view.h"

namespace shell {

namespace {

int CurrentBookBackground() {
  const auto& kind = commands::nav.FileKind;
  if (kind == "journal") return colours::state.JournalBackground;
  if (kind == "diary") return colours::state.DiaryBackground;
  return colours::state.AppointmentsBackground;
}

bool AnyIndexPending() {
  for (bool pending : flags.IndexUpdatePending) {
    if (pending) return true;
  }
  return false;
}

} // namespace

void Dispatch() {
  // Keys typed while the last command worked (a search, a long load, an error box closed by a
  // key pressed twice) were meant for a screen that has gone: they are not taken as the next
  // command. A paste stays whole (DiscardKeys never takes a pasted key): each of its lines is
  // typed into the next prompt or field as the user would have typed it.
  platform::DiscardKeys();
  commands::ParseNavigation();
  if (flags.RunSearch || flags.CalendarRequested || flags.IndexUtilityRequested) {
    flags.NoPageToLoad = true;
  }
  if (flags.RunSearch) {
    console::state.JumpPending = false;
    console::state.SearchRunning = true;
    search::SearchBook(daypage::BrowseHits);
    console::state.SearchRunning = false;
    console::state.JumpPending = false;
    flags.RunSearch = false;
  } else if (flags.CalendarRequested) {
    views::ShowCalendar();
  } else if (flags.IndexUtilityRequested) {
    flags.IndexUtilityRequested = false;
    platform::Window(1, 16, platform::kScreenCols, platform::kScreenRows);
    platform::TextBackground(colours::state.PageBackground);
    platform::ClrScr();
    console::state.IndexUtilityActive = true;
    topics::IndexUtility(print::PrintBook);
    console::state.IndexUtilityActive = false;
  } else if (flags.OptionsRequested) {
    // Cleared as the options start, or they would reopen on every later turn.
    flags.OptionsRequested = false;
    search::OptionScreen(commands::nav.CommandText);
  }
}

void MainLoop() {
  while (!flags.QuitRequested) {
    flags.AwaitCommand = true;
    flags.LeaveDayPage = false;
    flags.ListAlert = false;
    if (!flags.CommandTyped) commands::nav.CommandText.clear();
    if (!flags.WeekViewPending && !flags.FirstPageLoad) {
      platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
      platform::TextColor(colours::state.TextColour);
      platform::TextBackground(CurrentBookBackground());
      platform::GotoXY(1, 7);
    }
    while (flags.AwaitCommand && !flags.QuitRequested && !flags.WeekViewPending) {
      Dispatch();
      store::KeepUserSettings();
    }
    flags.EntriesChanged = false;
    if (!flags.QuitRequested && !flags.NoPageToLoad) {
      dialogue::CheckDataDisk();
      dialogue::LoadDayPage();
    }
    if (flags.WeekViewPending && !flags.QuitRequested) {
      views::WeekViewStep();
      flags.NoPageToLoad = false;
    }
    while (!flags.LeaveDayPage && !flags.QuitRequested) {
      daypage::DayCommandCycle();
      store::KeepUserSettings(); // the highlight question, Ins or the menu bar switched
    }
  }
  Shutdown();
}

void Shutdown() {
  using namespace platform;
  store::KeepUserSettings();
  Window(1, 1, kScreenCols, kScreenRows);
  TextColor(colours::state.TextColour);
  TextBackground(0);
  ClrScr();
  if (AnyIndexPending()) {
    GotoXY(19, 5);
    WriteLn("Please leave disk alone until DOS prompt...");
    // Shown now, not at the next key wait: the writes below take their time on a slow disk.
    Flush();
    Window(1, WhereY(), kScreenCols, kScreenRows);
    for (int book = 1; book <= 3; ++book) {
      if (flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)]) {
        topics::SaveBookIndex(book);
      }
    }
  }
  topics::MarkIndexesWhenWritten();
  Window(1, 1, kScreenCols, kScreenRows);
  TextBackground(0);
  ClrScr();
  ShowCursor(true);
  flags.CleanExit = true;
  dialogue::EndProgram(0);
}

void TerminateInOrder() {
  // An edit still in progress (an entry added, its next question open) is kept, and the
  // topic marks of the page catch up with it. An edit that could not be kept leaves the
  // warning of an unclean end.
  bool written = true;
  if (flags.PageModified && !flags.FirstPageLoad) {
    store::UnmarkIndexesCurrent(startup.DataPath);
    written = store::SaveDayPageQuietly();
  }
  if (flags.EntriesChanged && !flags.PageModified && !flags.FirstPageLoad) {
    topics::RefreshDayInIndex();
    flags.EntriesChanged = false;
  }
  for (int book = 1; book <= 3; ++book) {
    auto& pending = flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
    if (!pending) continue;
    if (topics::WriteIndex(book) == 0) {
      pending = false;
    } else {
      written = false;
      flags.IndexIntact = false;
    }
  }
  // A dumping search ends as Esc ends it: the lines found so far are kept as the dump.
  search::CloseDump();
  flags.CleanExit = written;
  dialogue::EndProgram(0);
}

} // namespace shell
