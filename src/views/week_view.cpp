#include "views/week_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/key_reader.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/week_state.h"
#include "store/record_layout.h"
#include "store/year_directory.h"

namespace views {
namespace {

using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;

namespace scan = platform::scan;

constexpr int kWhite = 15, kBlack = 0;
constexpr int kDaysInView = 7;
constexpr int kSecondHalfDays = 184;
constexpr std::size_t kEntryWidth = 12;

// Each day's entry column and top row in the window of rows 3 to 25: three days above, four
// below. The label stands four columns left of the entries.
constexpr std::array<int, kDaysInView> kEntryColumn = {5, 25, 45, 5, 25, 45, 65};
constexpr std::array<int, kDaysInView> kTopRow = {3, 3, 3, 13, 13, 13, 13};

std::string Label(const std::string& header) {
  // The General List page starts with a blank (and its year); a day, with its weekday.
  if (header.empty() || header[0] == ' ') return "LIS:";
  return header.substr(0, 3) + ":";
}

void DrawDay(int k, const store::DayPageData& page) {
  const int labelColumn = kEntryColumn[k] - 4;
  const int top = kTopRow[k];
  TextColor(kWhite);
  TextBackground(kBlack);
  GotoXY(labelColumn, top);
  Write(Label(page.header));
  const std::string plus = "+" + std::to_string(k);
  GotoXY(labelColumn, top + 1);
  Write(plus);
  GotoXY(labelColumn + static_cast<int>(plus.size()), top);

  TextColor(colours::state.EntryColour);
  TextBackground(colours::state.BookBackground);
  const int count = std::clamp(page.count, 0, 10);
  for (int i = 1; i <= count; ++i) {
    GotoXY(kEntryColumn[k], platform::WhereY());
    Write(page.entries[static_cast<std::size_t>(i)].substr(0, kEntryWidth) + "..");
    platform::WriteLn();
  }
}

// The next day: on past the end of the first half into the second-half file.
void AdvanceOneDay() {
  auto& nav = commands::nav;
  ++nav.TargetDay;
  const bool firstHalf = nav.FileNumber % 2 == 1;
  if (firstHalf && nav.TargetDay > 181 + shell::startup.LeapFlag) {
    ++nav.FileNumber;
    nav.TargetDay = 1;
  }
}

// The cells from cell `from` on, past December 31: the first days of the next year, read from
// its directory beside this one where it holds that year whole. Only shown: the open year stays
// the open one. Left empty where there is no such year.
void DrawNextYearDays(int from) {
  const auto& startup = shell::startup;
  const store::YearDirectory next =
      store::FindYearDirectory(startup.DataPath, startup.DataYear + 1);
  if (next.state != store::YearState::Formatted) return;
  const int book = store::BookOfFileNumber(commands::nav.FileNumber);
  platform::RecordFile file;
  if (file.Open(next.path + store::DataFileName(2 * book - 1), false) != platform::io::Ok) return;
  std::string record(store::kRecordSize, ' ');
  store::DayPageData page;
  for (int k = from; k < kDaysInView; ++k) {
    if (file.Seek(k - from) != platform::io::Ok || file.Read(record.data()) != platform::io::Ok)
      break;
    store::DecodeRecord(record, page.header, page.count, page.entries);
    DrawDay(k, page);
  }
  file.Close();
}

// Home, End, PgUp, PgDn and the book keys go on from the week as they do from a day page.
void TakeNavigationKey(std::uint8_t code) {
  auto& nav = commands::nav;
  switch (code) {
  case scan::PgDn:
    nav.GoToCommand = true;
    nav.PendingCommand = "+1";
    break;
  case scan::PgUp:
    nav.GoToCommand = true;
    nav.PendingCommand = "-1";
    break;
  case scan::Home:
  case scan::End:
  case scan::CtrlPgDn:
  case scan::CtrlPgUp: {
    char key = 0;
    nav.GoToCommand = true;
    console::NavKeyCommand(code, key, nav.PendingCommand);
    break;
  }
  default:
    break;
  }
}

void EndView() {
  TextColor(kWhite);
  TextBackground(colours::state.AppointmentsBackground);
  GotoXY(65, 5);
  Write("Escape");
  GotoXY(65, 6);
  Write("to continue");
  const char key = console::GetKey(console::KeyModeNormal);
  TextBackground(kBlack);
  platform::ClrScr();
  if (key == 0) TakeNavigationKey(console::state.LastScanCode);
  TextColor(colours::state.TextColour);
}

} // namespace

void WeekViewStep() {
  auto& flags = shell::flags;
  auto& counter = week.WeekDayCounter;
  console::state.NavKeysAsCommands = true;
  console::state.CommandFromKey = false;
  TextColor(kWhite);
  TextBackground(kBlack);
  flags.NoPageToLoad = false;
  flags.LeaveDayPage = true;

  // Set on every step: loading the day in between may have moved the window.
  platform::Window(1, 3, platform::kScreenCols, platform::kScreenRows);
  if (counter == 0) {
    platform::ClrScr();
    platform::WriteLn();
    platform::WriteLn();
  }
  if (counter >= 0 && counter < kDaysInView) DrawDay(counter, store::DayPage);

  ++counter;
  AdvanceOneDay();
  if (counter < kDaysInView && commands::nav.TargetDay > kSecondHalfDays) {
    DrawNextYearDays(counter);
  }
  if (counter >= kDaysInView || commands::nav.TargetDay > kSecondHalfDays ||
      platform::KeyPressed()) {
    flags.WeekViewPending = false;
  }
  if (!flags.WeekViewPending) EndView();
  TextBackground(colours::state.BookBackground);
}

} // namespace views
