// The year scan of the index utility: which days of the current book hold a topic.
#pragma once

#include <functional>

namespace topics {

enum class ScanEnd { Done, Aborted, ReadFailed, OpenFailed };

// Reads the book's two year files, day 1 to the last day of the year, without a screen.
// kChoiceAll marks every topic of the book afresh in its TopicDayMap; kChoiceTopic collects the
// days of utility.NewTopic in utility.NewTopicDays. onDay(month, dayOfMonth) is called after
// each day; it returns false to stop the scan.
ScanEnd ScanYear(int book, int choice, const std::function<bool(int, int)>& onDay);

// The whole "all" or "topic" choice with its prompt, progress line and messages.
void ScanForTopics(int choice);

} // namespace topics
