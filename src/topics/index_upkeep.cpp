#include "topics/index_upkeep.h"

#include <string>

#include "dialogue/disk_check.h"
#include "dialogue/program_end.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/write_probe.h"
#include "state/colour_state.h"
#include "state/day_page.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"
#include "topics/index_cut_notice.h"
#include "topics/index_file.h"

namespace topics {

namespace {

constexpr int kBlink = 128;

// The write itself failed (as opposed to the file not being creatable): the old index is still
// whole thanks to the replacing write, but this session's topic marks did not reach the disk.
bool IsWriteFailure(int rc) {
  return rc == platform::io::WriteError || rc == platform::io::ReadError ||
         rc == platform::io::DriveNotReady;
}

std::string IndexPath(int book) { return shell::startup.DataPath + store::IndexFileName(book); }

} // namespace

[[noreturn]] void ExitAfterKey(const char* line) {
  platform::WriteLn(line);
  platform::WriteLn("Press any key to exit");
  platform::ReadWholeKey();
  dialogue::EndProgram(0);
}

bool IsAbort(char key) { return key == 'A' || key == 'a'; }

void RefreshDayInIndex() {
  const int book = store::BookOfFileNumber(commands::nav.FileNumber);
  if (book < 1 || book > 3) return;
  BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  const int day = commands::nav.DayOfYear;
  if (index.TopicCount == 0 || day < 1 || day > kDaysInMap) return;
  for (int t = 1; t <= index.TopicCount; ++t) {
    const bool occurs = store::DayPage.count > 0 &&
                        TopicOccursInEntries(index.IndexTopic[static_cast<std::size_t>(t)]);
    unsigned char& mark = index.TopicDayMap[MapSlot(t, day)];
    if (mark != (occurs ? 1 : 0)) {
      mark = occurs ? 1 : 0;
      shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)] = true;
    }
  }
}

void SaveBookIndex(int book) {
  if (state.Books[static_cast<std::size_t>(book - 1)].TopicCount == 0) return;
  const std::uint8_t keptAttr = platform::TextAttr;
  dialogue::CheckDataDisk();

  for (;;) {
    const int probe = platform::ProbeWritable(shell::startup.DataPath);
    if (probe == platform::io::Ok) break;
    if (probe != platform::io::WriteProtected) {
      platform::WriteLn("Can't access data");
      ExitAfterKey("This session's index not updated completely");
    }
    platform::WriteLn("path " + platform::Cp437OfUtf8(shell::startup.DataPath));
    platform::WriteLn("disk is write protected or disk full");
    platform::WriteLn();
    platform::WriteLn("(if you choose <A> your index will not be updated)");
    if (IsAbort(dialogue::AskContinueAbort())) {
      ExitAfterKey("This session's index is not updated completely");
    }
    platform::ClrScr();
    dialogue::CheckDataDisk();
  }

  if (platform::Monochrome() || !shell::startup.ColourDisplay) {
    platform::TextColor(15 + kBlink);
    platform::TextBackground(0);
  } else {
    platform::TextColor(colours::state.TextColour | kBlink);
  }
  platform::GotoXY(1, 1);
  platform::WriteLn(std::string(15, ' '));
  platform::WriteLn("please wait... ");
  platform::WriteLn(std::string(15, ' '));
  platform::Flush(); // the notice must be up while the file is written, not after

  for (;;) {
    const int rc = WriteIndex(book);
    if (rc == platform::io::Ok) break;
    platform::TextAttr = keptAttr;
    if (IsWriteFailure(rc)) {
      shell::flags.IndexIntact = false;
      platform::WriteLn("Index files may be damaged");
      dialogue::EndProgram(0);
    }
    platform::WriteLn("CAN'T ACCESS DATAPATH TO UPDATE INDEX");
    platform::WriteLn(platform::Cp437OfUtf8(shell::startup.DataPath));
    platform::WriteLn("CHECK DISK---");
    platform::WriteLn("(if you choose <A>bort your index will not be updated)");
    if (IsAbort(dialogue::AskContinueAbort())) {
      shell::flags.IndexIntact = false;
      dialogue::EndProgram(0);
    }
  }

  shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)] = false;
  platform::GotoXY(1, 1);
  platform::WriteLn(std::string(16, ' '));
  platform::WriteLn(std::string(15, ' '));
  platform::WriteLn(std::string(15, ' '));
  platform::TextAttr = keptAttr;
}

void OpenBookIndex(int book) {
  platform::ClrScr();
  const std::uint8_t keptAttr = platform::TextAttr;
  platform::TextAttr = static_cast<std::uint8_t>(keptAttr | kBlink);
  const char* waitLines[3] = {"             ", "Please wait..", "             "};
  for (int i = 0; i < 3; ++i) {
    platform::GotoXY(10, 4 + i);
    platform::Write(waitLines[i]);
  }
  platform::TextAttr = keptAttr;
  platform::GotoXY(1, 7); // a message about the file starts below the notice, not beside it
  // Not sent on its own: an index is read in no time (50 topics at most), so the notice reaches
  // the terminal only with a question about the file below it.
  shell::flags.IndexUpdatePending[static_cast<std::size_t>(book - 1)] = false;

  for (;;) {
    // Asking again would find it as large: the book goes on without its index. An index with no
    // topic is never written, so the file stays as it is until the user makes a topic.
    if (IndexTooLarge(book)) {
      platform::WriteLn("INDEX NOT READ: " + platform::Cp437OfUtf8(IndexPath(book)));
      platform::WriteLn("is too large to be an index; <C>ontinue goes on without it");
      if (IsAbort(dialogue::AskContinueAbort())) dialogue::EndProgram(0);
      FillIndex({}, state.Books[static_cast<std::size_t>(book - 1)], 365);
      break;
    }
    const int rc = LoadIndex(book);
    if (rc == platform::io::Ok) break;
    if (rc == platform::io::FileNotFound) {
      platform::ClrScr();
      platform::GotoXY(20, 12);
      platform::Write("FILE NOT AVAILABLE");
      platform::GotoXY(20, 13);
      platform::WriteLn("creating indexfile");
      // The failure lines go above the question, where the prompt below it cannot cover them.
      int questionRow = 14;
      if (platform::WriteFileReplacing(IndexPath(book), "") != platform::io::Ok) {
        platform::GotoXY(20, questionRow++);
        platform::Write("Can't access disk");
        platform::GotoXY(20, questionRow++);
        platform::Write("May be write protected, or disk error");
      }
      platform::GotoXY(20, questionRow);
      platform::WriteLn("If you choose <A>bort then index will not be updated");
    } else {
      platform::WriteLn("CAN'T ACCESS DISK");
      platform::WriteLn("PLEASE CHECK DRIVE " + platform::Cp437OfUtf8(shell::startup.DataPath));
    }
    if (IsAbort(dialogue::AskContinueAbort())) dialogue::EndProgram(0);
  }

  for (int i = 0; i < 3; ++i) {
    platform::GotoXY(10, 4 + i);
    platform::Write(std::string(13, ' '));
  }
  TellIndexCut(book);
}

} // namespace topics
