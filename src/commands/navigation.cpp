#include "commands/navigation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "clip/directory_listing.h"
#include "commands/command_help.h"
#include "commands/day_words.h"
#include "commands/year_move.h"
#include "console/edit_engine.h"
#include "console/key_reader.h"
#include "console/text_routines.h"
#include "dialogue/data_directory.h"
#include "platform/colour_numbers.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/data_path.h"
#include "store/record_layout.h"
#include "store/year_directory.h"
#include "topics/index_catch_up.h"
#include "topics/index_upkeep.h"

namespace commands {
namespace {

using namespace platform::colour;

// Characters from..from+count-1 (1-based) of text, shorter where the text ends.
std::string Copy(std::string_view text, std::size_t from, std::size_t count) {
  if (from < 1 || from > text.size()) return {};
  return std::string(text.substr(from - 1, count));
}

// A whole number as typed: leading blanks, an optional sign, digits and nothing after them.
bool Val(std::string_view text, std::int32_t& value) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return false;
  std::int32_t result = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (result > 100000) return false; // no command asks for more than three digits
    result = result * 10 + (text[i] - '0');
  }
  value = negative ? -result : result;
  return true;
}

bool MonochromeScreen() { return platform::Monochrome() || !shell::startup.ColourDisplay; }

int BookNumber() { return std::max(1, store::BookNumber(nav.FileKind)); }

// The data year's leap flag as the month table holds it, so dates and the split of the year
// into its two files always agree.
int Leap() { return nav.MonthLength[1] == 29 ? 1 : 0; }

// The command this turn works on: a request flag names it, or it was typed, or there is none.
void ChooseCommandText() {
  auto& f = shell::flags;
  if (f.FirstPageLoad) {
    nav.CommandText = nav.TodayText;
    f.NoPageToLoad = false;
  } else if (nav.SearchRequested) {
    nav.SearchRequested = false;
    nav.CommandText = "search";
    f.NoPageToLoad = true;
  } else if (nav.SwapRequested) {
    nav.SwapRequested = false;
    nav.CommandText = "swap";
    f.NoPageToLoad = false;
  } else if (nav.GoToCommand) {
    nav.GoToCommand = false;
    f.NoPageToLoad = false;
    if (nav.PendingCommand.starts_with("sea")) {
      // A new search is asked at the day page prompt, not run from here.
      f.NoPageToLoad = true;
      nav.CommandText.clear();
      nav.DayPageCommand = nav.PendingCommand;
    } else if (nav.PendingCommand.starts_with("l")) {
      nav.CommandText = "list";
    } else {
      nav.CommandText = nav.PendingCommand;
    }
  } else if (f.CommandTyped) {
    f.CommandTyped = false;
    f.NoPageToLoad = false;
  } else if (nav.IndexRequested) {
    nav.IndexRequested = false;
    nav.CommandText = "index";
    f.NoPageToLoad = true;
  } else if (nav.SettingsCommand) {
    nav.SettingsCommand = false;
    nav.CommandText = nav.PendingCommand;
    f.NoPageToLoad = true;
  } else {
    nav.CommandText.clear();
  }
}

bool IsDayPageCommand(const std::string& command) {
  const std::string word = Copy(command, 1, 3);
  for (const char* edit : {"add", "del", "mov", "era", "cli", "ins", "rep"})
    if (word == edit) return true;
  return Copy(command, 1, 4) == "week";
}

void SwitchBook(int book) {
  static constexpr const char* kBookName[] = {"appointments", "journal", "diary"};
  auto& c = colours::state;
  shell::flags.NoPageToLoad = false;
  nav.FileKind = kBookName[book - 1];
  topics::state.CurrentBook = book;
  c.BookBackground = book == 1   ? c.AppointmentsBackground
                     : book == 2 ? c.JournalBackground
                                 : c.DiaryBackground;
  // The insert mark takes the background in force: the new book's.
  const std::uint8_t attr = platform::TextAttr;
  platform::TextBackground(c.BookBackground);
  console::DrawInsertIndicator(console::state.InsertMode);
  platform::TextAttr = attr;
}

// Writes the changed indexes of this year, lets the user name the other year's directory and
// loads that year's indexes.
void SwapYearData() {
  nav.SwapYear = true;
  shell::flags.NoPageToLoad = false;
  platform::ClrScr();
  platform::Window(1, 3, 80, 25);
  platform::GotoXY(30, 12);
  platform::TextColor(MonochromeScreen() ? kWhite : colours::state.TextColour);
  platform::WriteLn("PLEASE WAIT");
  for (int book = 1; book <= 3; ++book)
    if (shell::flags.IndexUpdatePending[book - 1]) topics::SaveBookIndex(book);
  topics::MarkIndexesWhenWritten();
  platform::GotoXY(30, 12);
  platform::Write(std::string(19, ' '));
  dialogue::CheckDataDirectory(0);
  if (shell::flags.QuitRequested) return;
  for (int book = 1; book <= 3; ++book)
    topics::OpenBookIndex(book);
  topics::CatchUpIndexes();
}

// The error box; a refused change of year puts its reason on the line below.
void ShowErrorBox(bool outOfRange, const std::string& reason = {}) {
  const int textColour = colours::state.TextColour;
  platform::TextBackground(kRed);
  platform::TextColor(textColour);
  platform::GotoXY(20, 20);
  platform::WriteLn("        ERROR              ");
  platform::TextBackground(kRed);
  shell::flags.FirstPageLoad = false;
  shell::flags.NoPageToLoad = false; // the current page is loaded again, which repaints it
  if (outOfRange) {
    platform::GotoXY(20, 21);
    platform::WriteLn("     (OUT OF RANGE)        ");
  }
  platform::TextColor(MonochromeScreen() ? kLightGrey : textColour);
  platform::GotoXY(20, platform::WhereY());
  platform::Write("Press any key to continue  ");
  if (!reason.empty()) {
    platform::TextBackground(kBlack);
    platform::GotoXY(1, platform::WhereY() + 1);
    platform::Write(store::ShownPath(reason).substr(0, 79));
  }
  platform::GotoXY(1, 1);
  platform::TextColor(textColour);
  platform::TextBackground(kBlack);
  const platform::PasteHeldBack paste; // the user sees the error before a paste goes on
  console::GetKey(console::KeyModeNormal);
}

// Today lies in the year before or after the open one, and that is a year beside it (the
// data directory is named by its year).
bool TodayInYearBeside() {
  const auto& s = shell::startup;
  return std::abs(s.TodayYear - s.DataYear) == 1 &&
         store::FindYearDirectory(s.DataPath, s.TodayYear).state != store::YearState::Unnamed;
}

// Today counted on from January 1 of the open year (before it or past its end when today lies
// in the year beside it). Where today's year is no year beside the open one, "today" means
// today's date in the open year: none when the open year lacks it (February 29).
std::optional<std::int32_t> TodayInOpenYear() {
  const auto& s = shell::startup;
  if (!TodayInYearBeside()) {
    const std::int32_t today = DayOfDateCommand(nav.TodayText, 0, nav.MonthLength);
    return today > 0 ? std::optional(today) : std::nullopt;
  }
  const int todayLeap = store::LeapFlag(s.TodayYear);
  const std::array<int, 12> lengths = {31, 28 + todayLeap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::int32_t today = DayOfDateCommand(nav.TodayText, 0, lengths);
  return s.TodayYear > s.DataYear ? 365 + s.LeapFlag + today : today - (365 + todayLeap);
}

void ChooseDay(std::int32_t day) {
  nav.TargetDay = day;
  shell::flags.NoPageToLoad = false;
  shell::flags.AwaitCommand = false;
}

// "today" while the year before or after today's is open goes on into today's year beside it,
// as a move past the end of the year would. Returns true when that was done or refused (the
// refusal shown); false when the open year is today's or has no year beside it.
bool GoToTodaysYear() {
  if (!TodayInYearBeside()) return false;
  const YearMove move = MoveAcrossYearEnd(*TodayInOpenYear());
  if (move.result == YearMoveResult::NoYear) return false;
  if (move.result == YearMoveResult::Moved) {
    return false; // the date parse finds today in the year now open
  }
  shell::flags.WeekViewPending = false;
  if (!shell::flags.QuitRequested) ShowErrorBox(false, move.refusal);
  return true;
}

// Chooses a day of the open year, or, for a day before its first or after its last, the day
// it reaches in the year beside. Returns true when no day was chosen: the out-of-range box was
// shown, with the reason the year beside could not be used.
bool ChooseDayOrRefuse(std::int32_t dayInYear) {
  auto& f = shell::flags;
  if (dayInYear >= 1 && dayInYear <= 365 + Leap()) {
    ChooseDay(dayInYear);
    return false;
  }
  const YearMove across = MoveAcrossYearEnd(dayInYear);
  if (across.result == YearMoveResult::Moved) {
    ChooseDay(across.day);
    return false;
  }
  if (f.QuitRequested) return true;
  f.NoPageToLoad = true;
  f.WeekViewPending = false;
  ShowErrorBox(true, across.refusal);
  return true;
}

// "tomorrow", "yesterday", "fri": the day so many days from today, reached as "today" and
// then a move by that many days would reach it. Returns true when no day was chosen.
bool GoToDayFromToday(int days) {
  const std::optional<std::int32_t> today = TodayInOpenYear();
  if (!today) {
    shell::flags.NoPageToLoad = true;
    shell::flags.WeekViewPending = false;
    ShowErrorBox(false);
    return true;
  }
  return ChooseDayOrRefuse(*today + days);
}

// A distance after "+" or "-": only the first three digits count.
bool ReadDistance(const std::string& command, std::int32_t& distance) {
  return Val(Copy(command, 2, 3), distance) || Val(Copy(command, 2, 2), distance) ||
         Val(Copy(command, 2, 1), distance);
}

// A month and day ("jan 5", "january 05", "sept 5") or a move ("+1", "-20"). Returns true when
// no day was chosen (the help or the error was shown instead).
bool ParseDate() {
  auto& f = shell::flags;
  const std::string& command = nav.CommandText;
  const std::int32_t day = DayOfDateCommand(command, nav.CurrentDay, nav.MonthLength);
  if (day > 0) {
    ChooseDay(day);
    return false;
  }
  // A move past either end of the year goes on into the year beside it, where there is one.
  const bool move = command[0] == '+' || command[0] == '-';
  if (std::int32_t distance = 0; move && ReadDistance(command, distance))
    return ChooseDayOrRefuse(command[0] == '+' ? nav.CurrentDay + distance
                                               : nav.CurrentDay - distance);
  f.NoPageToLoad = true;
  f.WeekViewPending = false;
  if (command == "menu" || command == "help") {
    ShowCommandHelp();
  } else {
    ShowErrorBox(move);
  }
  return true;
}

// The chosen day of the year becomes a file of the current book and a record in it.
void Finish(bool handled) {
  auto& f = shell::flags;
  if (!f.AwaitCommand && !handled) {
    nav.CurrentDay = nav.TargetDay;
    f.NoPageToLoad = false;
  }
  if (!f.AwaitCommand) {
    nav.DayOfYear = static_cast<std::int16_t>(nav.TargetDay);
    int half = 1;
    const int firstHalf = 181 + Leap();
    if (nav.TargetDay > firstHalf) {
      half = 2;
      nav.TargetDay -= firstHalf;
    }
    nav.FileNumber = half + 2 * (BookNumber() - 1);
  }
}

} // namespace

bool MoveDistance(const std::string& command, std::int32_t& distance) {
  return !command.empty() && (command[0] == '+' || command[0] == '-') &&
         ReadDistance(command, distance);
}

std::int32_t DayOfDateCommand(std::string command, std::int32_t currentDay,
                              const std::array<int, 12>& monthLength) {
  const std::size_t blank = command.find(' ');
  if (blank != std::string::npos && blank + 1 > 4)
    command = command.substr(0, 3) + command.substr(blank);
  if (command.size() >= 5 && command[4] == ' ') command.erase(4, 1);

  const std::string monthWord = Copy(command, 1, 3);
  std::int32_t dayNumber = 0;
  bool converted = Val(Copy(command, 5, 2), dayNumber);
  if (!converted) converted = Val(Copy(command, 5, 1), dayNumber);
  std::int32_t day = 0;
  for (int m = 1; m <= 12; ++m) {
    if (monthWord == ShortMonthName[m - 1]) {
      if (converted && dayNumber >= 1 && dayNumber <= monthLength[m - 1]) return day + dayNumber;
    } else {
      day += monthLength[m - 1];
    }
  }

  const int yearEnd = 366 + (monthLength[1] == 29 ? 1 : 0);
  std::int32_t distance = 0;
  if (!command.empty() && (command[0] == '+' || command[0] == '-') &&
      ReadDistance(command, distance)) {
    day = command[0] == '+' ? currentDay + distance : currentDay - distance;
    if (day > 0 && day < yearEnd) return day;
  }
  return 0;
}

void ParseNavigation() {
  auto& f = shell::flags;
  f.CalendarRequested = false;
  f.RunSearch = false;
  f.IndexUtilityRequested = false;
  f.AwaitCommand = true;
  nav.TargetDay = 0;
  bool handled = false;
  bool dayFromToday = false; // "tomorrow", "fri": chosen or refused already

  ChooseCommandText();
  console::TrimLower(nav.CommandText);
  std::string& command = nav.CommandText;

  if (IsDayPageCommand(command)) {
    f.NoPageToLoad = true;
    command.clear();
    nav.DayPageCommand = nav.PendingCommand;
  }
  nav.PendingCommand.clear();

  if (command.empty()) {
    nav.TargetDay = nav.CurrentDay;
    f.AwaitCommand = false;
    handled = true;
  }
  if (command == "quit") {
    f.QuitRequested = true;
    handled = true;
  }

  const std::string word = Copy(command, 1, 3);
  if (word == "dir") {
    handled = true;
    console::state.DirectoryActive = true;
    clip::DosDirectory();
    console::state.DirectoryActive = false;
    f.NoPageToLoad = true;
  } else if (word == "sea") {
    f.RunSearch = true;
    handled = true;
    f.NoPageToLoad = true;
  } else if (word == "lis") {
    command = "jan 1";
  } else if (word == "swa") {
    SwapYearData();
    handled = true;
  }
  if (f.QuitRequested) return;

  const std::string first = Copy(command, 1, 3);
  if (command.find("set") != std::string::npos && first != "sea") {
    f.NoPageToLoad = true;
    handled = true;
    f.OptionsRequested = true;
  } else if (first == "tod") {
    command = nav.TodayText;
    f.NoPageToLoad = false;
    handled = GoToTodaysYear();
  } else if (const auto days = DaysFromToday(command, shell::startup.TodayWeekday)) {
    dayFromToday = true;
    handled = GoToDayFromToday(*days);
  } else if (first == "app" || first == "jou" || first == "dia") {
    SwitchBook(first == "app" ? 1 : first == "jou" ? 2 : 3);
    handled = true;
  } else if (first == "ind") {
    f.NoPageToLoad = true;
    f.IndexUtilityRequested = true;
    handled = true;
  } else if (first == "cal") {
    f.NoPageToLoad = true;
    f.CalendarRequested = true;
    handled = true;
  }

  if (handled && !command.empty()) f.WeekViewPending = false;
  if (!handled && !dayFromToday) handled = ParseDate();
  Finish(handled);
}

} // namespace commands
