// Writing the change the index utility prepared.
#pragma once

#include <string>

#include "state/index_utility_state.h"
#include "state/topic_state.h"

namespace topics {

// The index file that results from index and the prepared change: the topic marked for
// deletion left out, a new topic placed in order of its lower-case name (or in place of the
// topic of the same name), days 1 to lastDay; then what followed the 50th topic in the file,
// unchanged.
std::string CommittedIndexText(const BookIndex& index, const IndexUtilityState& change,
                               int lastDay);

// Writes the prepared change to the current book's index file, with the disk checks; ends the
// program when the user gives up. The old file stays whole until the new one is complete.
void CommitIndex();

} // namespace topics
