#include "topics/index_commit.h"

#include <string>

#include "console/text_routines.h"
#include "dialogue/disk_check.h"
#include "dialogue/program_end.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/write_probe.h"
#include "state/shell_state.h"
#include "store/record_layout.h"
#include "topics/index_file.h"
#include "topics/index_upkeep.h"
#include "topics/utility_screen.h"

namespace topics {
namespace {

void AppendTopic(std::string& text, const std::string& name, const auto& hasDay, int lastDay) {
  text += name;
  text += "\r\n";
  for (int d = 1; d <= lastDay; ++d) {
    if (hasDay(d)) {
      text += ' ';
      text += std::to_string(d);
    }
  }
  text += "\r\n";
}

// The data path must take a new file before the old index is replaced.
void EnsureWritable() {
  for (;;) {
    dialogue::CheckDataDisk();
    const int probe = platform::ProbeWritable(shell::startup.DataPath);
    if (probe == platform::io::Ok) return;
    ClearArea();
    WriteHeading();
    platform::GotoXY(1, 2);
    if (probe != platform::io::WriteProtected) {
      platform::WriteLn("Can't access data");
      ExitAfterKey("This session's index not updated completley");
    }
    platform::WriteLn("path " + platform::Cp437OfUtf8(shell::startup.DataPath));
    platform::WriteLn("disk is write protected or disk full");
    const char key = dialogue::AskContinueAbort();
    if (IsAbort(key) || key == platform::key::Esc) {
      ExitAfterKey("This session's index not updated completely");
    }
  }
}

} // namespace

std::string CommittedIndexText(const BookIndex& index, const IndexUtilityState& change,
                               int lastDay) {
  std::string text;
  const auto writeTopic = [&](int t) {
    AppendTopic(
        text, NameLineOf(index, t), [&](int d) { return index.TopicDayMap[MapSlot(t, d)] == 1; },
        lastDay);
  };
  const auto writeNew = [&] {
    std::size_t next = 0;
    AppendTopic(
        text, change.NewTopic,
        [&](int d) {
          while (next < change.NewTopicDays.size() && change.NewTopicDays[next] < d)
            ++next;
          return next < change.NewTopicDays.size() && change.NewTopicDays[next] == d;
        },
        lastDay);
  };

  bool newWritten = change.NewTopic == kNoNewTopic;
  for (int t = 1; t <= index.TopicCount;) {
    if (t == change.TopicToDelete) {
      ++t;
      continue;
    }
    const std::string name = console::LowerCopy(index.IndexTopic[static_cast<std::size_t>(t)]);
    if (newWritten || name < change.NewTopic) {
      writeTopic(t++);
      continue;
    }
    writeNew();
    newWritten = true;
    if (name == change.NewTopic) ++t; // the old topic of that name gives way
  }
  if (!newWritten) writeNew();
  // Whatever followed the 50th topic in the file stays after the topics, as it was.
  return text + index.KeptTail;
}

void CommitIndex() {
  const int book = CurrentBook();
  const BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  EnsureWritable();
  const std::string text = CommittedIndexText(index, utility, 365 + shell::startup.LeapFlag);
  // The new file is written beside the old one and renamed over it, so a failure at any point
  // leaves the old index whole and readable: the user may retry or give up.
  while (platform::WriteFileReplacing(shell::startup.DataPath + store::IndexFileName(book), text) !=
         platform::io::Ok) {
    UseUtilityArea();
    AreaGoto(30, kAreaBottom);
    platform::Write("CHECK DISK");
    platform::WriteLn();
    if (IsAbort(dialogue::AskContinueAbort())) dialogue::EndProgram(0);
  }
}

} // namespace topics
