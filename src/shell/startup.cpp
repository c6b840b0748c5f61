#include "shell/startup.h"

#include <cstdio>
#include <vector>

#include "colours/colour_palette.h"
#include "console/edit_engine.h"
#include "dialogue/data_directory.h"
#include "dialogue/disk_check.h"
#include "dialogue/startup_dialogue.h"
#include "dialogue/year_guard.h"
#include "formatter/year_on_request.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "shell/exit_procedure.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/date_tables.h"
#include "store/own_files.h"
#include "store/record_layout.h"
#include "store/settings_file.h"
#include "store/startup_config.h"
#include "store/year_directory.h"
#include "store/year_recovery.h"
#include "topics/index_catch_up.h"
#include "topics/index_upkeep.h"

namespace shell {

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

int OpenDataFile(const std::string& directory) {
  platform::RecordFile file;
  const int rc = file.Open(directory + store::DataFileName(1), false);
  file.Close();
  return rc;
}

// The insert mark's background: the header row's, the current book's (black in monochrome).
int HeaderBackground() { return platform::Monochrome() ? 0 : colours::state.BookBackground; }

void ResetSettingsOfOtherModules() {
  search::options.BooleanMode = 1;
  search::options.PrintMode = 0;
  search::options.PrinterLines = 66;
  search::options.ExportMode = 0;
  auto& con = console::state;
  con.FileReaderActive = con.ClipboardMenuActive = con.IndexUtilityActive = false;
  con.DirectoryActive = con.SearchPromptActive = con.SearchRunning = false;
  con.JumpPending = false;
  con.InsertMode = false;
  flags.IndexIntact = true;
}

// The choices the user made in earlier runs, over the first run's values set above. A damaged
// file never stops the start: what cannot be used is left out and named on the status screen.
void ReadUserSettings() {
  startup.SettingsFile = store::UserSettingsFile();
  startup.SettingsNotice.clear();
  if (startup.SettingsFile.empty()) return;
  std::vector<std::string> problems;
  store::ReadSettingsFile(startup.SettingsFile, problems);
  if (problems.empty()) return;
  startup.SettingsNotice = "Settings file " + problems.front();
  if (problems.size() > 1)
    startup.SettingsNotice += " (and " + std::to_string(problems.size() - 1) + " more)";
  startup.SettingsNotice += ": ignored";
}

} // namespace

// A book kept across New Year opens on today's year when its directory lies beside the
// configured one and holds that year whole: "" when there is none, or the configured directory
// is already named by today's year. The start-up file keeps naming the configured directory,
// and moving past the end of the configured year offers today's when it is missing.
std::string TodaysYearBeside(const std::string& configured, int todayYear) {
  if (store::YearOfDirectoryName(configured) == todayYear) return {};
  const store::YearDirectory found = store::FindYearDirectory(configured, todayYear);
  return found.state == store::YearState::Formatted ? found.path : std::string();
}

std::string TodayDayText(int day) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d ", day);
  return text;
}

void StartUp(bool forceConfigDialog) {
  colours::state.ConfiguredColours = colours::kFactoryColours;
  colours::ApplyConfigColours();
  platform::TextBackground(0);
  startup.ConfigInvalid = false;
  colours::state.ColourSampleActive = false;

  platform::DiscardKeys();
  commands::nav.FileKind = "appointments";

  InstallExitProcedure();
  InstallOutOfMemoryHandler();
  console::InstallIndicatorBackground(HeaderBackground);

  ResetSettingsOfOtherModules();

  const platform::DateTime today = platform::Now();
  startup.TodayYear = today.year;
  startup.TodayMonth = today.month;
  startup.TodayDay = today.day;
  startup.TodayWeekday = today.weekday;

  startup.DataPath = "./";
  commands::nav.SwapYear = false;
  flags.QuitRequested = false;
  clip::state.PageClipCount = 0;
  flags.IndexUpdatePending = {};

  // What a kill during an earlier save of the start-up or settings file left beside it goes.
  store::RecoverConfigDirectories(startup.ConfigFile);
  dialogue::ReadStartupConfig(startup.DataPath, forceConfigDialog);
  store::ReadConfigColours();
  store::ReleaseStartupConfig();
  // A configuration of "m" on a colour terminal shows the program in black and white.
  if (!startup.ColourDisplay) platform::SetMonochrome(true);
  platform::ShowCursor(false);
  platform::TextBackground(0);

  const bool colourScreen = !platform::Monochrome();
  if (colourScreen) {
    colours::state.HighlightBackground = 4;
    colours::state.CalendarColour = 3;
  } else {
    colours::UseMonochromePalette(0);
  }

  colours::state.BookBackground = colours::state.AppointmentsBackground;
  platform::TextColor(colours::state.TextColour);
  platform::TextBackground(0);

  const std::string configured = startup.DataPath;
  const std::string todays = TodaysYearBeside(configured, today.year);
  if (!todays.empty()) startup.DataPath = todays;

  // Before anything is written: a year open in another kal ends this one unchanged.
  dialogue::RefuseYearHeldElsewhere(startup.DataPath);

  if (startup.ConfigInvalid) {
    colours::state.ConfiguredColours = colours::kFactoryColours;
    startup.ConfiguredDataPath = configured;
    dialogue::WriteStartupConfig();
    startup.ConfigInvalid = false;
  }

  if (colourScreen) colours::ApplyConfigColours();
  colours::state.BookBackground = colours::state.AppointmentsBackground;

  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  dialogue::InstallYearFormatter(formatter::FormatYearOnRequest);
  int rc = 0;
  do {
    rc = OpenDataFile(startup.DataPath);
    dialogue::CheckDataDirectory(rc);
  } while (rc != 0 && !flags.QuitRequested);
  if (flags.QuitRequested) return;
  startup.ConfiguredDataPath = startup.DataPath == todays ? configured : startup.DataPath;
  // A printer file that is one of the year's own would be appended to: never.
  platform::RefusePrinterFiles([](const std::string& path) {
    return !store::OwnFileAt(path, startup.DataPath, {startup.ConfigFile}).empty();
  });

  platform::GotoXY(1, 7);

  startup.TodayMonthName = kMonthNames[today.month - 1];
  startup.TodayDayText = TodayDayText(today.day);
  store::BuildDateTables();

  search::options.SearchText.clear();

  for (int book = 1; book <= 3; ++book)
    topics::OpenBookIndex(book);
  // Marks of pages saved before an unclean end reach the index now.
  topics::CatchUpIndexes();
  topics::state.CurrentBook = 1;

  clip::state.ClipLine = std::string(store::kSlotWidth, ' ');
  console::state.MenuBarMode = true;
  console::state.HighlightPrompts = true;

  flags.NoPageToLoad = false;
  commands::nav.CurrentDay = 1;
  flags.RunSearch = flags.CalendarRequested = false;
  flags.IndexUtilityRequested = flags.OptionsRequested = false;
  commands::nav.CommandText.clear();
  flags.WeekViewPending = false;
  flags.FirstPageLoad = true;
  ReadUserSettings();

  platform::TextColor(colours::state.TextColour);
  platform::GotoXY(1, 20);
  dialogue::PrepareDiskCheckFile();
}

} // namespace shell
