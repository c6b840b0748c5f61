// The index utility: the screen in which the user keeps the topic index of the current book.
#pragma once

namespace topics {

// Runs until the user leaves it (or gives a navigation command, left in PendingCommand).
// printBook prints the current book arranged by its topics.
void IndexUtility(void (*printBook)());

} // namespace topics
