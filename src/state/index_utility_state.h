// What one pass of the index utility prepares before the user commits it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace topics {

// The new-topic field when no topic is being added; never written to an index file.
inline const std::string kNoNewTopic(51, 'z');

// The utility's choices.
enum IndexChoice {
  kChoiceAll = 1,
  kChoiceTopic,
  kChoiceDelete,
  kChoiceInsure,
  kChoicePrint,
  kChoiceExit
};

struct IndexUtilityState {
  std::string NewTopic = kNoNewTopic;     // the topic being added, lower case
  std::vector<std::int16_t> NewTopicDays; // its days, ascending
  bool IndexPrepared = false;             // a change waits for the commit question
  bool ScanAborted = false;               // the scan was stopped: nothing to commit
  // The topic chosen for deletion (0: none). Kept by number rather than by renaming the topic,
  // so a topic the user really named "delete" is never dropped.
  int TopicToDelete = 0;
};
inline IndexUtilityState utility;

} // namespace topics
