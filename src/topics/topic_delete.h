#pragma once

namespace topics {

// The delete screen: lists the topics and marks the one whose number is typed for deletion.
void ChooseTopicToDelete();

} // namespace topics
