#include "commands/year_move.h"

#include "console/key_reader.h"
#include "dialogue/year_switch.h"
#include "formatter/year_on_request.h"
#include "platform/colour_numbers.h"
#include "platform/screen.h"
#include "platform/year_lock.h"
#include "state/colour_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/data_path.h"
#include "store/record_layout.h"
#include "store/year_directory.h"
#include "topics/index_catch_up.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"

namespace commands {
namespace {

using namespace platform::colour;

int DaysIn(int year) { return 365 + store::LeapFlag(year); }

// "2027 is not formatted yet. Format …/kal/2027/ now? <Y> <N>", answered with Y or N (Esc
// counts as N); other keys are ignored.
bool AskToFormat(const store::YearDirectory& found) {
  const platform::WindowRect kept = platform::CurrentWindow();
  const std::uint8_t keptAttr = platform::TextAttr;
  platform::Window(1, 17, 80, 25);
  platform::TextBackground(kBlack);
  platform::ClrScr();
  platform::GotoXY(1, 2);
  platform::TextColor(kWhite);
  platform::TextBackground(kRed);
  platform::WriteLn(std::to_string(found.year) + " is not formatted yet. Format " +
                    store::ShownPath(found.path) + " now? <Y> <N>");
  platform::TextBackground(kBlack);
  bool yes = false;
  for (;;) {
    const char key = console::GetKey(console::KeyModeNormal);
    if (key == 'Y' || key == 'y') {
      yes = true;
      break;
    }
    if (key == 'N' || key == 'n' || key == 27) break;
  }
  platform::ClrScr();
  platform::Window(kept.x1, kept.y1, kept.x2, kept.y2);
  platform::TextAttr = keptAttr;
  return yes;
}

// The topic names of each book, with no days, written into the year just made: the in-memory
// index still holds the old year's, saved already.
void CarryTopicNamesOver() {
  for (int book = 1; book <= 3; ++book) {
    topics::BookIndex& index = topics::state.Books[static_cast<std::size_t>(book - 1)];
    topics::ForgetDays(index);
    topics::WriteIndex(book);
  }
}

void ShowPleaseWait() {
  platform::ClrScr();
  platform::Window(1, 3, 80, 25);
  platform::GotoXY(30, 12);
  const bool mono = platform::Monochrome() || !shell::startup.ColourDisplay;
  platform::TextColor(mono ? kWhite : colours::state.TextColour);
  platform::WriteLn("PLEASE WAIT");
}

YearMove Refused(std::string why) {
  YearMove move;
  move.result = YearMoveResult::Refused;
  move.refusal = std::move(why);
  return move;
}

} // namespace

YearMove MoveAcrossYearEnd(std::int32_t dayInYear) {
  const int current = shell::startup.DataYear;
  const bool forward = dayInYear > DaysIn(current);
  const int year = forward ? current + 1 : current - 1;
  const std::int32_t day = forward ? dayInYear - DaysIn(current) : dayInYear + DaysIn(year);
  store::YearDirectory found = store::FindYearDirectory(shell::startup.DataPath, year);
  if (found.state == store::YearState::Unnamed) return {};
  if (year < store::kFirstYear || year > store::kLastYear) {
    return Refused("no year before " + std::to_string(store::kFirstYear) + " or after " +
                   std::to_string(store::kLastYear));
  }
  // A move of more than a year is out of range, as a move beyond the end of one year is.
  if (day < 1 || day > DaysIn(year)) {
    return Refused("a move goes no further than the year before or after " +
                   std::to_string(current));
  }

  bool madeNow = false;
  if (found.state == store::YearState::Missing) {
    if (!AskToFormat(found)) return Refused(store::YearProblemText(found));
    std::string failure;
    if (!formatter::FormatYearOnRequest(found.path, year, failure)) return Refused(failure);
    found = store::CheckYearDirectory(found.path, year);
    madeNow = true;
  }
  if (found.state != store::YearState::Formatted) return Refused(store::YearProblemText(found));
  // A year open in another kal is refused before anything of this one is written.
  if (const long holder = platform::YearLockHolder(found.path + store::DataFileName(1));
      holder > 0) {
    return Refused(dialogue::ClaimRefusalText(found.path, platform::io::LockViolation, holder));
  }

  // The steps of a change of year: the old year's changed indexes written first, while it is
  // still ours, then the new year taken and its indexes loaded.
  ShowPleaseWait();
  for (int book = 1; book <= 3; ++book)
    if (shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)])
      topics::SaveBookIndex(book);
  topics::MarkIndexesWhenWritten();
  if (shell::flags.QuitRequested) return Refused({});
  long holder = 0;
  if (const int rc = dialogue::ClaimYear(found.path, holder); rc != 0) {
    platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
    return Refused(dialogue::ClaimRefusalText(found.path, rc, holder));
  }
  dialogue::UseYear(found.path, year);
  if (madeNow) CarryTopicNamesOver();
  for (int book = 1; book <= 3; ++book)
    topics::OpenBookIndex(book);
  topics::CatchUpIndexes();
  platform::Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  YearMove move;
  move.result = YearMoveResult::Moved;
  move.day = day;
  return move;
}

} // namespace commands
