/*
 * Scans a book's year of day records for index topics. ScanYear reads the two half-year data files
 * day by day, folds each day's two text blocks to lower case in DayTexts and looks for topic names
 * as substrings, either refreshing the whole TopicDayMap or collecting the days of one new topic.
 * ScanForTopics wraps it for the screen: it asks for the new topic when one is needed, shows a
 * date line, lets Esc or E abort, treats a read failure as an abort and ends the program when a
 * file cannot be opened.
 */
#include "topics/topic_scan.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "dialogue/disk_check.h"
#include "dialogue/program_end.h"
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
#include "topics/index_file.h"
#include "topics/utility_screen.h"

namespace topics {
namespace {

constexpr int kRed = 4;
constexpr char kBarChar = 22;
// The longest topic name kept; the prompt field and the blanked row are sized from it.
constexpr std::size_t kTypedTopicLength = 49;
constexpr std::chrono::milliseconds kProgressInterval{40};

// Only A to Z are folded, and every other byte stays as it is, so names and block text fold the
// same way.
void FoldLowerInPlace(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// One day's two text blocks in lower case, made once and tried against every topic. A block
// that holds the end marker has no entries; block 2 is not looked at after an empty block 1.
struct DayTexts {
  std::string block1, block2;
  bool any1 = false, any2 = false;

  // A record is a header, then block 1 of kBlockWidth characters, then block 2 to the record's
  // end. An empty block leaves the previous day's text in its buffer, which Holds skips through
  // any1 and any2.
  void Take(const char* record) {
    const std::string_view whole(record, store::kRecordSize);
    const std::string_view b1 = whole.substr(store::kHeaderWidth, store::kBlockWidth);
    const std::string_view b2 = whole.substr(store::kHeaderWidth + store::kBlockWidth);
    const std::size_t marker = store::EndMarker.size();
    any1 = b1.substr(0, marker) != store::EndMarker;
    any2 = any1 && b2.substr(0, marker) != store::EndMarker;
    if (any1) {
      block1.assign(b1);
      FoldLowerInPlace(block1);
    }
    if (any2) {
      block2.assign(b2);
      FoldLowerInPlace(block2);
    }
  }

  // name is already lower case
  bool Holds(std::string_view name) const {
    // A plain substring test: "art" also matches inside "party".
    return (any1 && block1.find(name) != std::string::npos) ||
           (any2 && block2.find(name) != std::string::npos);
  }
};

// Each book has two files, numbered 2*book-1 and 2*book, so book 2 with half 1 gives file 4.
std::string DataFile(int book, int half) {
  return shell::startup.DataPath + store::DataFileName(2 * book - 1 + half);
}

// The full-index box: a new topic has no room.
void ShowIndexFull() {
  ClearArea();
  WriteHeading();
  platform::TextBackground(kRed);
  const std::string bar(33, kBarChar);
  std::string bookLine = "THE " + BookName();
  // Padded to 24 characters so a short book name still paints a full red row; a longer name is
  // kept whole.
  bookLine.resize(std::max<std::size_t>(bookLine.size(), 24), ' ');
  const std::string lines[] = {bar,
                               "   New topic not allowed here    ",
                               bookLine,
                               "INDEX IS FULL (50 maximum topics)",
                               "Press any key to continue        ",
                               bar};
  int row = 19;
  for (const std::string& line : lines) {
    AreaGoto(30, row++);
    platform::Write(line);
  }
  platform::TextBackground(colours::state.PageBackground);
  WaitForAnyKey();
}

bool IsTopicOfIndex(const BookIndex& index, const std::string& name) {
  for (int t = 1; t <= index.TopicCount; ++t) {
    if (console::LowerCopy(index.IndexTopic[static_cast<std::size_t>(t)]) == name) return true;
  }
  return false;
}

// Asks the new topic; false when there is nothing to scan for.
bool AskNewTopic(const BookIndex& index) {
  ClearArea();
  WriteHeading();
  AreaGoto(1, 21);
  platform::Write("(leading or trailing blanks not reccommended)");
  AreaGoto(10, 20);
  // The attribute is saved before the page background is set and put back after the prompt, so the
  // caller's colours return.
  const std::uint8_t kept = platform::TextAttr;
  platform::TextBackground(colours::state.PageBackground);
  // 21 is the length of the "Topic name to index: " label, so the row is blanked for both the
  // label and the answer.
  platform::Write(std::string(21 + kTypedTopicLength, ' '));
  AreaGoto(10, 20);
  platform::Write("Topic name to index: ");
  std::string answer;
  console::PromptLine(answer, static_cast<int>(kTypedTopicLength), console::state.InsertMode);
  platform::TextAttr = kept;
  if (answer.size() > kTypedTopicLength) answer.resize(kTypedTopicLength);
  if (console::IsBlank(answer)) return false;
  FoldLowerInPlace(answer);
  // A full index still accepts a name that is already one of its topics, so an existing topic can
  // be scanned again; the names are compared in folded form.
  if (index.TopicCount >= kMaxTopics && !IsTopicOfIndex(index, answer)) {
    ShowIndexFull();
    return false;
  }
  utility.NewTopic = answer;
  return true;
}

// The year files that cannot be opened: nothing can be scanned, and the program ends in order.
[[noreturn]] void CannotContinue() {
  ClearArea();
  AreaGoto(10, kAreaTop + 1);
  platform::Write("can't continue");
  shell::flags.EndReason =
      "can't continue: the year data files of " + BookName() + " cannot be opened\n";
  WaitForAnyKey();
  dialogue::EndProgram(0);
}

} // namespace

ScanEnd ScanYear(int book, int choice, const std::function<bool(int, int)>& onDay) {
  // Book numbers are 1-based, and Books holds one index per book.
  BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  const int leap = shell::startup.LeapFlag;
  const int lastDay = 365 + leap;
  std::vector<std::string> names;
  // For the all choice every mark is cleared first, so a topic no longer found loses its days; the
  // topic choice starts with an empty day list.
  if (choice == kChoiceAll) {
    ClearMarks(index.TopicDayMap);
    for (int t = 1; t <= index.TopicCount; ++t) {
      names.push_back(console::LowerCopy(index.IndexTopic[static_cast<std::size_t>(t)]));
    }
  } else {
    utility.NewTopicDays.clear();
  }

  platform::RecordFile file;
  if (file.Open(DataFile(book, 0), false) != platform::io::Ok) return ScanEnd::OpenFailed;
  const std::array<int, 12> monthLength = {31, 28 + leap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // dayOfMonth starts at 0 so that day 1 becomes January 1; day 32 passes January's 31 days and
  // becomes February 1.
  int month = 1, dayOfMonth = 0;
  std::array<char, store::kRecordSize> record{};
  DayTexts day;
  for (int n = 1; n <= lastDay; ++n) {
    if (++dayOfMonth > monthLength[static_cast<std::size_t>(month - 1)]) {
      ++month;
      dayOfMonth = 1;
    }
    // After the first half's last day the second file is opened, and its records are read in order
    // with no seek.
    if (n == store::FirstHalfDays(leap) + 1) {
      file.Close();
      if (file.Open(DataFile(book, 1), false) != platform::io::Ok) return ScanEnd::OpenFailed;
    }
    if (file.Read(record.data()) != platform::io::Ok) return ScanEnd::ReadFailed;
    day.Take(record.data());
    if (day.any1) {
      if (choice == kChoiceAll) {
        for (std::size_t t = 0; t < names.size(); ++t) {
          // An empty name is skipped because finding an empty string succeeds on every day. Entry
          // t of names is topic t+1 of the index.
          if (!names[t].empty() && day.Holds(names[t])) {
            index.TopicDayMap[MapSlot(static_cast<int>(t) + 1, n)] = 1;
          }
        }
      } else if (day.Holds(utility.NewTopic)) {
        utility.NewTopicDays.push_back(static_cast<std::int16_t>(n));
      }
    }
    // The callback runs for every day, including days without entries.
    if (onDay && !onDay(month, dayOfMonth)) return ScanEnd::Aborted;
  }
  return ScanEnd::Done;
}

void ScanForTopics(int choice) {
  const int book = CurrentBook();
  const BookIndex& index = state.Books[static_cast<std::size_t>(book - 1)];
  if (choice == kChoiceTopic && !AskNewTopic(index)) return;
  // Set as soon as a scan starts, whether or not the scan then finishes.
  utility.IndexPrepared = true;

  dialogue::CheckDataDisk();
  UseUtilityArea();
  AreaGoto(1, 20);
  platform::Write("Searching:");
  AreaGoto(1, 21);
  platform::Write("(press ESC to abort here)");

  // The date goes on the screen as each day is read; it reaches the terminal only every few
  // hundredths of a second, as often as an eye can follow it, not once per day.
  auto nextShown = std::chrono::steady_clock::time_point();
  const auto progress = [&nextShown](int month, int dayOfMonth) {
    AreaGoto(12, 20);
    platform::Write(std::string(commands::ShortMonthName[static_cast<std::size_t>(month - 1)]) +
                    " " + std::to_string(dayOfMonth) + " ");
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextShown) {
      platform::Flush();
      nextShown = now + kProgressInterval;
    }
    // A pressed key is always read off; only Esc, E or e stop the scan, and any other key is
    // dropped while the scan goes on.
    if (!platform::KeyPressed()) return true;
    const char key = console::GetKey(console::KeyModePending);
    return key != platform::key::Esc && key != 'E' && key != 'e';
  };
  switch (ScanYear(book, choice, progress)) {
  case ScanEnd::Done:
    break;
  case ScanEnd::Aborted:
    utility.ScanAborted = true;
    break;
  case ScanEnd::ReadFailed:
    // What was read so far is no index: the days after the failure would be lost if it were
    // committed, so the scan counts as stopped.
    utility.ScanAborted = true;
    AreaGoto(10, kAreaTop);
    platform::Write("CAN'T ACCESS DISK");
    AreaGoto(10, kAreaTop + 1);
    platform::Write("PRESS ANY KEY TO CONTINUE");
    WaitForAnyKey();
    break;
  case ScanEnd::OpenFailed:
    CannotContinue();
  }
}

} // namespace topics
