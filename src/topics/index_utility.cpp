/*
 * Runs the index utility as a loop of passes. Each pass shows the INDEX menu, or goes straight to
 * adding a topic when TopicRequested is set, then does the chosen work. If that work set
 * utility.IndexPrepared, the pass asks whether to commit the prepared change. The shared utility
 * state is reset at the start of each pass and again on leaving. After a prepared change,
 * SettleIndex brings the in-memory index back in line with its file.
 */
#include "topics/index_utility.h"

#include <string>

#include "console/key_reader.h"
#include "console/menu_bar.h"
#include "console/screen_context.h"
#include "console/yes_no.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/index_utility_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "topics/index_commit.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"
#include "topics/topic_delete.h"
#include "topics/topic_scan.h"
#include "topics/utility_screen.h"

namespace topics {
namespace {

constexpr int kBlack = 0, kGreen = 2, kRed = 4;

// Returns a reference, so callers both test and clear the book's pending flag through it.
bool& Pending(int book) {
  return shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)];
}

bool IsNavigation(const std::string& answer) {
  return answer.starts_with("+") || answer.starts_with("-") || answer == "appointments" ||
         answer == "diary" || answer == "journal";
}

// Any other answer, the empty one included, counts as Exit, which ends the loop in IndexUtility.
int ChoiceOf(const std::string& answer) {
  if (answer == "all") return kChoiceAll;
  if (answer == "topic") return kChoiceTopic;
  if (answer == "delete") return kChoiceDelete;
  if (answer == "insure") return kChoiceInsure;
  if (answer == "print") return kChoicePrint;
  return kChoiceExit;
}

void ShowPleaseWait() {
  AreaGoto(1, 18);
  platform::Write("please wait");
  platform::Flush();
}

void ShowNoTopics() {
  const std::uint8_t kept = platform::TextAttr;
  platform::TextColor(colours::state.TextColour);
  platform::TextBackground(kRed);
  AreaGoto(30, 18);
  platform::Write(" Cannot UPDATE ---         ");
  AreaGoto(30, 19);
  platform::Write(" No Index Topics Currently ");
  AreaGoto(30, 20);
  platform::Write(" AVAILABLE                 ");
  // The bar of solid blocks (219) grows as the book name shortens: a 7-letter name gets 10 blocks,
  // and a name of 17 or more gets none.
  const int bar = 17 - static_cast<int>(BookName().size());
  if (bar > 0) platform::Write(std::string(static_cast<std::size_t>(bar), static_cast<char>(219)));
  AreaGoto(30, 21);
  platform::Write("  PRESS ESC TO CONTINUE    ");
  platform::TextAttr = kept;
  WaitForAnyKey();
}

// Writes only the books whose index has pending marks, putting up "Updating Disk" before each
// write; SaveBookIndex may end the program if the user aborts.
void Insure() {
  for (int book = 1; book <= 3; ++book) {
    if (!Pending(book)) continue;
    const std::uint8_t kept = platform::TextAttr;
    platform::TextColor(kBlack);
    platform::TextBackground(kGreen);
    AreaGoto(20, 20);
    platform::Write("Updating Disk");
    platform::TextAttr = kept;
    platform::Flush();
    SaveBookIndex(book);
  }
  ClearArea();
  WriteHeading();
}

// The whole screen is saved before the writes, since SaveBookIndex puts up its own notices, and it
// is restored after printBook returns; pending indexes reach the disk before printing starts.
void PrintWithIndexesWritten(void (*printBook)()) {
  const console::ScreenSave saved = console::SaveWholeScreen();
  for (int book = 1; book <= 3; ++book) {
    if (Pending(book)) SaveBookIndex(book);
  }
  printBook();
  console::RestoreWholeScreen(saved);
}

bool AskCommit() {
  WriteHeading();
  AreaGoto(30, 20);
  platform::Write("A NEW Index is Prepared");
  AreaGoto(30, 21);
  platform::Write("COMMIT to this new index? <Y> <N>)");
  return console::AskYesNo();
}

// After a prepared change the index in memory must equal its file again: reloaded after a
// commit, and put back as it was before the pass when the change is dropped. The copy from
// before the pass is used only when the file has gone while kal runs, so that dropping a change
// never costs the index itself; it is then written again at the end.
void SettleIndex(int book, bool committed, const BookIndex& before) {
  const std::string path = shell::startup.DataPath + store::IndexFileName(book);
  // Only an uncommitted change whose file has gone restores the copy; Pending is set so the
  // restored topics are written again, unless there are none.
  if (!committed && !platform::FileExists(path)) {
    state.Books[static_cast<std::size_t>(book - 1)] = before;
    Pending(book) = before.TopicCount > 0;
    return;
  }
  // Otherwise the index is reloaded from its file; OpenBookIndex clears the screen, so the utility
  // area is set up again.
  OpenBookIndex(book);
  UseUtilityArea();
}

// One pass: the menu, the chosen work, the commit question. Returns the choice.
int RunPass(void (*printBook)()) {
  const int book = CurrentBook();
  ClearArea();
  WriteHeading();
  // Reset each pass, so an IndexPrepared or ScanAborted left from an earlier pass cannot bring up
  // the commit question.
  utility = {};

  std::string answer;
  if (commands::nav.TopicRequested) {
    // "topic" typed at the day page goes straight to adding a topic.
    commands::nav.TopicRequested = false;
    answer = "topic";
  } else {
    char key = 0;
    console::ShowMenu(key, answer, IndexMenu());
    UseUtilityArea();
  }
  // A navigation answer is passed back through PendingCommand with GoToCommand set; returning
  // kChoiceExit ends IndexUtility.
  if (IsNavigation(answer)) {
    console::state.JumpPending = false;
    commands::nav.PendingCommand = answer;
    commands::nav.GoToCommand = true;
    return kChoiceExit;
  }
  const int choice = ChoiceOf(answer);
  if (choice == kChoiceExit) return choice;

  // A choice numbered no higher than kChoiceDelete first writes a pending index, so the work
  // starts from what the file holds.
  if (choice <= kChoiceDelete && Pending(book)) {
    SaveBookIndex(book);
    UseUtilityArea();
    WriteHeading();
    ShowPleaseWait();
  }
  // Copied after that write, so the copy matches the file when SettleIndex needs to fall back on
  // it.
  const BookIndex before = state.Books[static_cast<std::size_t>(book - 1)];
  const bool noTopics = before.TopicCount == 0;
  // Topic is not refused with no topics, since it can add the first one; Insure never is.
  if (noTopics && (choice == kChoiceAll || choice == kChoiceDelete || choice == kChoicePrint)) {
    ShowNoTopics();
  } else if (choice == kChoiceAll || choice == kChoiceTopic) {
    ShowPleaseWait();
    ScanForTopics(choice);
  } else if (choice == kChoiceDelete) {
    ChooseTopicToDelete();
  } else if (choice == kChoiceInsure) {
    Insure();
  } else if (choice == kChoicePrint) {
    PrintWithIndexesWritten(printBook);
  }

  if (utility.IndexPrepared) {
    ClearArea();
    // An aborted scan drops the change without asking; the change is committed only on a yes.
    const bool committed = !utility.ScanAborted && AskCommit();
    if (committed) CommitIndex();
    SettleIndex(book, committed, before);
  }
  return choice;
}

} // namespace

void IndexUtility(void (*printBook)()) {
  const std::uint8_t kept = platform::TextAttr;
  while (RunPass(printBook) != kChoiceExit) {
  }
  utility = {};
  // On leaving, the utility area is cleared to black and the caller's text attribute is put back.
  platform::Window(1, kAreaTop, platform::kScreenCols, kAreaBottom);
  platform::TextBackground(kBlack);
  platform::ClrScr();
  platform::TextAttr = kept;
}

std::vector<console::Menu> IndexMenu() {
  const std::string year = std::to_string(shell::startup.DataYear);
  const std::string& book = commands::nav.FileKind;
  return {console::MakeMenu(
      " INDEX    ", 30,
      {{" All      ", "All re-indexes " + year + " " + book + " index (automatic)"},
       {" Topic    ", "Topic adds or redoes an index topic"},
       {" Delete   ", "Deletes a topic from " + book + " index"},
       {" Insure   ", "Insure disk is up to date (automatic) "},
       {" Print    ", " Print a book by index topic"},
       {" Exit     ", " Exit returns to Kalmote main program"}})};
}

} // namespace topics
