// The state of one run of the search driver: reset at the start of every search.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace search {

inline constexpr int kMaxMatchedTopics = 24;

struct SearchRun {
  int Book = 1;         // 1 appointments, 2 journal, 3 diary
  int LastDay = 365;    // 365 + leap
  int SecondHalf = 182; // first day of the second-half file: 182 + leap
  int DayOffset = 0;    // 0 in the first-half file, 181 + leap after the switch
  int Month = 1;        // month and day of the month of the day being read
  int MonthDay = 1;
  bool ExportActive = false;
  bool PrintActive = false;
  bool Found = false;
  bool DayLabelPending = false;
  int PageLines = 0; // lines listed on the current screen page
  bool PageFull = false;
  bool StopRequested = false;
  int PrinterLineCount = 300; // a first printed hit starts a page
  int PrintPageNumber = 0;
  bool SomethingPrinted = false;
  std::int64_t DumpFreeSpace = 0;
  std::int64_t DumpBytes = 0;
  int SaveBooleanMode = 1;
  std::string DateLabel; // "jan  5", the label of the day being read
};
inline SearchRun run;

// The topics of the current book whose days can hold a hit (index narrowing).
struct TopicNarrowing {
  std::array<int, kMaxMatchedTopics> MatchedTopics{};
  int MatchedTopicCount = 0;
};
inline TopicNarrowing narrowing;

} // namespace search
